#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/Log.h"
#include "platform/PreferenceStoreMemory.h"
#include "platform/PreferenceStoreSqlite.h"

namespace fs = std::filesystem;
using vd::PreferenceStoreSqlite;

namespace {
class TempDir {
public:
    TempDir() {
        char pattern[] = "/tmp/valdrune-prefs-XXXXXX";
        path_ = mkdtemp(pattern);
    }
    ~TempDir() { fs::remove_all(path_); }
    std::string File(const std::string& name) const { return path_ + "/" + name; }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(path_)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }

private:
    std::string path_;
};

// The same checks on both stores: kinds, defaults, deletion.
void ExerciseStore(vd::PreferenceStore& store) {
    EXPECT_EQ(store.GetInt("missing", 5), 5);
    EXPECT_EQ(store.GetString("missing", "dflt"), "dflt");
    EXPECT_FALSE(store.HasKey("missing"));
    EXPECT_TRUE(store.SetInt("coins", -2147483647 - 1));
    EXPECT_EQ(store.GetInt("coins", 0), -2147483647 - 1);
    EXPECT_TRUE(store.SetString("name", std::string("a\0b \"'; DROP TABLE prefs;--", 28)));
    EXPECT_EQ(store.GetString("name", ""), std::string("a\0b \"'; DROP TABLE prefs;--", 28));
    // A key holds one value of one kind; the other kind reads as the default.
    EXPECT_EQ(store.GetInt("name", 9), 9);
    EXPECT_EQ(store.GetString("coins", "x"), "x");
    EXPECT_TRUE(store.SetString("coins", "now text"));
    EXPECT_EQ(store.GetInt("coins", 3), 3);
    EXPECT_EQ(store.Count(), 2);
    EXPECT_TRUE(store.DeleteKey("coins"));
    EXPECT_FALSE(store.HasKey("coins"));
    EXPECT_TRUE(store.DeleteKey("never-there"));
    EXPECT_EQ(store.Count(), 1);
}
}  // namespace

TEST(PreferenceStore, MemoryStoreKeepsKindsAndDefaults) {
    vd::PreferenceStoreMemory store;
    ExerciseStore(store);
}

TEST(PreferenceStore, SqliteStoreKeepsKindsAndDefaults) {
    TempDir dir;
    auto store = PreferenceStoreSqlite::Open(dir.File("prefs.db"));
    ASSERT_TRUE(store);
    ExerciseStore(*store);
}

TEST(PreferenceStore, SqliteValuesSurviveReopening) {
    TempDir dir;
    {
        auto store = PreferenceStoreSqlite::Open(dir.File("prefs.db"));
        ASSERT_TRUE(store);
        store->SetInt("CURRENT_LEVEL", 17);
        store->SetString("DATE_TIME_START", "03/10/2026 14:30:00");
    }
    auto again = PreferenceStoreSqlite::Open(dir.File("prefs.db"));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->GetInt("CURRENT_LEVEL", 0), 17);
    EXPECT_EQ(again->GetString("DATE_TIME_START", ""), "03/10/2026 14:30:00");
}

TEST(PreferenceStore, AKilledWriterLosesNoAcknowledgedValue) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    int acks[2];
    ASSERT_EQ(pipe(acks), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(acks[0]);
        auto store = PreferenceStoreSqlite::Open(path);
        if (!store) _exit(3);
        for (int32_t i = 1;; ++i) {
            // Each value is acknowledged only after the write returned.
            if (!store->SetInt("k" + std::to_string(i % 50), i) ||
                !store->SetString("last", std::to_string(i)))
                _exit(4);
            if (write(acks[1], &i, sizeof i) != sizeof i) _exit(5);
        }
    }
    close(acks[1]);
    int32_t acknowledged = 0, value = 0;
    while (acknowledged < 400 && read(acks[0], &value, sizeof value) == sizeof value) acknowledged = value;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Acknowledgements the child sent before it died.
    while (read(acks[0], &value, sizeof value) == sizeof value) acknowledged = value;
    close(acks[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with status " << status;
    ASSERT_GE(acknowledged, 400);

    auto store = PreferenceStoreSqlite::Open(path);
    ASSERT_TRUE(store);
    const int last = std::stoi(store->GetString("last", "0"));
    EXPECT_GE(last, acknowledged);
    for (int32_t i = std::max(1, acknowledged - 49); i <= acknowledged; ++i) {
        const int32_t stored = store->GetInt("k" + std::to_string(i % 50), 0);
        EXPECT_GE(stored, i) << "key k" << i % 50;
    }
}

TEST(PreferenceStore, ADamagedFileIsMovedAsideAndReported) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    {
        std::ofstream garbage(path, std::ios::binary);
        garbage << "this is not a database, it is a note the player left here";
    }
    vd::Log::StartCapture();
    std::string movedTo;
    auto store = PreferenceStoreSqlite::OpenOrRecover(path, &movedTo);
    const auto lines = vd::Log::StopCapture();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("CURRENT_LEVEL", 0), 0);
    ASSERT_FALSE(movedTo.empty());
    EXPECT_EQ(movedTo.rfind(path + ".damaged-", 0), 0u);
    std::ifstream kept(movedTo);
    std::string text;
    std::getline(kept, text);
    EXPECT_EQ(text, "this is not a database, it is a note the player left here");
    bool reported = false;
    for (const auto& line : lines)
        reported |= line.find("damaged") != std::string::npos && line.find(movedTo) != std::string::npos;
    EXPECT_TRUE(reported);
    // The fresh store works and persists.
    EXPECT_TRUE(store->SetInt("CURRENT_LEVEL", 3));
    store.reset();
    auto again = PreferenceStoreSqlite::OpenOrRecover(path);
    EXPECT_EQ(again->GetInt("CURRENT_LEVEL", 0), 3);
}

TEST(PreferenceStore, ATruncatedDatabaseIsMovedAside) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    {
        auto store = PreferenceStoreSqlite::Open(path);
        for (int i = 0; i < 2000; ++i) store->SetString("key" + std::to_string(i), std::string(100, 'x'));
    }
    // Cut the file in the middle of its pages (the journal is folded in on close).
    fs::resize_file(path, fs::file_size(path) / 2 + 100);
    std::string movedTo;
    auto store = PreferenceStoreSqlite::OpenOrRecover(path, &movedTo);
    ASSERT_TRUE(store);
    EXPECT_FALSE(movedTo.empty());
    EXPECT_EQ(store->Count(), 0);
}

TEST(PreferenceStore, AnUnrelatedDatabaseLayoutIsMovedAside) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE prefs (a INTEGER)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    std::string movedTo;
    auto store = PreferenceStoreSqlite::OpenOrRecover(path, &movedTo);
    ASSERT_TRUE(store);
    EXPECT_FALSE(movedTo.empty());
    EXPECT_TRUE(store->SetInt("x", 1));
}

TEST(PreferenceStore, ARefusedWriteIsKeptAndWrittenWithTheNext) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    auto store = PreferenceStoreSqlite::Open(path);
    ASSERT_TRUE(store);
    store->SetBusyTimeout(10);
    // Another connection holds the write lock.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    vd::Log::StartCapture();
    EXPECT_FALSE(store->SetInt("COIN_TOTAL", 500));
    EXPECT_TRUE(vd::Log::CapturedContains("could not store 'COIN_TOTAL'"));
    vd::Log::StopCapture();
    EXPECT_EQ(store->GetInt("COIN_TOTAL", 0), 500);
    EXPECT_EQ(store->PendingCount(), 1);
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_TRUE(store->SetInt("CURRENT_LEVEL", 4));
    EXPECT_EQ(store->PendingCount(), 0);
    store.reset();
    auto again = PreferenceStoreSqlite::Open(path);
    EXPECT_EQ(again->GetInt("COIN_TOTAL", 0), 500);
    EXPECT_EQ(again->GetInt("CURRENT_LEVEL", 0), 4);
}
