// A restore killed at a random moment, as a phone's battery or a crash would: a
// child process keeps restoring two different copies over its SQLite save, one
// after the other, and is killed with SIGKILL at a random moment, many times.
// The save it leaves is always wholly one copy or wholly the other: never the
// level of one with the coins or skins of the other.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "data/Data.h"
#include "data/ResourcesController.h"
#include "online/BackupRecords.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/PreferenceStoreMemory.h"
#include "platform/PreferenceStoreSqlite.h"

namespace fs = std::filesystem;

namespace {

struct Side {
    int level, coins, medals, played;
    bool skin;
};
constexpr Side kDevice{3, 100, 1, 4, false};
constexpr Side kServer{11, 2345, 7, 20, true};

void Put(const Side& s) {
    Data::Set(keys::CurrentLevel, s.level);
    Data::Set(keys::MaxLevel, s.level);
    Data::Set(keys::CoinTotal, s.coins);
    Data::Set(keys::TotalGoldMedal, s.medals);
    Data::Set(keys::CountPlayLevel, s.played);
    ResourcesController::Hero->SkinDatas[2].SetIsUnlocked(s.skin);
}

bool Is(const Side& s) {
    return Data::Get(keys::CurrentLevel) == s.level && Data::Get(keys::MaxLevel) == s.level &&
           Data::Get(keys::CoinTotal) == s.coins && Data::Get(keys::TotalGoldMedal) == s.medals &&
           Data::Get(keys::CountPlayLevel) == s.played &&
           ResourcesController::Hero->SkinDatas[2].IsUnlocked() == s.skin;
}

// The child: the two copies read from records as a restore would, then restored in turn over the
// save for ever. Tells the parent through `ready` once the first one is on disk.
[[noreturn]] void RestoreForEver(const std::string& save, int ready) {
    auto store = vd::PreferenceStoreSqlite::Open(save);
    if (!store) _exit(2);
    vd::PreferenceStore::Install(std::make_unique<vd::PreferenceStoreMemory>());
    Put(kServer);
    auto server = BackupRecords::Read(BackupRecords::Build());
    Put(kDevice);
    auto device = BackupRecords::Read(BackupRecords::Build());
    if (!server || !device) _exit(3);
    vd::PreferenceStore::Install(std::move(*store));
    BackupRecords::Apply(*device, 1);
    if (write(ready, "r", 1) != 1) _exit(4);
    for (;;) {
        BackupRecords::Apply(*server, 1);
        BackupRecords::Apply(*device, 1);
    }
}

}  // namespace

TEST(RestoreKillTest, AKilledRestoreLeavesOneWholeCopy) {
    vd::Log::SetEcho(false);
    ASSERT_EQ(ResourcesController::UseCatalogueFolder(vd::Paths::Asset("catalogues")).error(), "");
    const fs::path root = fs::temp_directory_path() / ("valdrune-restore-kill-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> micros(0, 40000);
    constexpr int kKills = 24;
    int device = 0, server = 0;
    for (int k = 0; k < kKills; ++k) {
        const std::string save = (root / ("prefs-" + std::to_string(k) + ".db")).string();
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(pipeFds[0]);
            RestoreForEver(save, pipeFds[1]);
        }
        close(pipeFds[1]);
        char byte = 0;
        ASSERT_EQ(read(pipeFds[0], &byte, 1), 1) << "the restoring process did not start";
        close(pipeFds[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(micros(random)));
        ASSERT_EQ(kill(pid, SIGKILL), 0);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the restoring process ended by itself: " << status;
        auto store = vd::PreferenceStoreSqlite::Open(save);
        ASSERT_TRUE(store) << store.error();
        auto previous = vd::PreferenceStore::Install(std::move(*store));
        const bool isDevice = Is(kDevice), isServer = Is(kServer);
        EXPECT_TRUE(isDevice || isServer)
            << "kill " << k << ": level " << Data::Get(keys::CurrentLevel) << ", coins " << Data::Get(keys::CoinTotal)
            << ", skin " << ResourcesController::Hero->SkinDatas[2].IsUnlocked();
        device += isDevice;
        server += isServer;
        vd::PreferenceStore::Install(std::move(previous));
    }
    // Both outcomes were seen, so the kills did land in the middle of the restores.
    EXPECT_GT(device, 0);
    EXPECT_GT(server, 0);
    fs::remove_all(root);
}
