/*
 * Runs the game's start-up twice over one temporary data directory, with the data store on disk.
 * The first pass begins with nothing and writes a few values; the second must read them back, and
 * neither may log a damaged or failed read. Clock, paths and store are shared by the whole
 * process, so the test sets them first and puts them back at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "data/Data.h"
#include "data/EventController.h"
#include "data/ResourcesController.h"
#include "platform/Clock.h"
#include "platform/GameHost.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/PreferenceStoreMemory.h"
#include "shell/StartUpData.h"

namespace fs = std::filesystem;

// The game's own start-up path on a real data directory: an empty one, then the one it wrote.
TEST(StartUp, StartsOnAnEmptyDataDirectoryAndAgainOnTheOneItWrote) {
    char pattern[] = "/tmp/valdrune-start-XXXXXX";
    const std::string dir = mkdtemp(pattern);
    // Only the parent folder exists so far; "data" inside it is left for the start-up to create.
    vd::Paths::SetDataDir(dir + "/data");
    vd::Clock::SetFixed(vd::DateTime::Of(2026, 4, 2, 9, 0, 0));
    std::string firstStart;
    for (int run = 0; run < 2; ++run) {
        vd::Log::StartCapture();
        const vd::Status opened = StartUpData::Open();
        ASSERT_TRUE(opened.ok()) << "run " << run << ": " << opened.error();
        {
            vd::GameHost host;
            StartUpData::CreateRegistry();
            host.RunFor(1.0);
            EXPECT_NE(vd::PreferenceStore::Current().Location().find(dir), std::string::npos);
            if (run == 0) {
                firstStart = Data::Get(keys::DateTimeStart);
                Data::Set(keys::CoinTotal, 321);
                Data::Set(keys::CurrentLevel, 4);
            } else {
                EXPECT_EQ(Data::Get(keys::DateTimeStart), firstStart);
                EXPECT_EQ(Data::Get(keys::CoinTotal), 321);
                EXPECT_EQ(Data::Get(keys::CurrentLevel), 4);
            }
            EXPECT_TRUE(ResourcesController::Hero->SkinDefault()->IsUnlocked());
        }
        const auto lines = vd::Log::StopCapture();
        for (const auto& line : lines) {
            EXPECT_EQ(line.find("damaged"), std::string::npos) << line;
            EXPECT_EQ(line.find("cannot"), std::string::npos) << line;
        }
        // Thirty hours take 09:00 on 2 April past midnight into 3 April, so the second start falls
        // on another day.
        vd::Clock::Advance(vd::TimeSpan::FromHours(30));
    }
    EXPECT_TRUE(fs::exists(dir + "/data/prefs.db"));
    // The memory store replaces the one on disk before its folder is deleted.
    vd::PreferenceStore::Install(std::make_unique<vd::PreferenceStoreMemory>());
    vd::Clock::UseReal();
    EventController::ClearAll();
    vd::Paths::SetDataDir("");
    fs::remove_all(dir);
}
