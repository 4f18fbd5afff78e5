#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/InstanceLock.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/PreferenceStoreMemory.h"
#include "platform/PreferenceStoreSqlite.h"

namespace fs = std::filesystem;
using vd::PreferenceStoreSqlite;

namespace {
// Deletes its folder when it goes out of scope. Declare it before any store in it: locals are
// destroyed in reverse order, so the store closes its file first.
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
        // Directory entries come in no fixed order, so they are sorted to make the result
        // predictable.
        std::sort(out.begin(), out.end());
        return out;
    }

private:
    std::string path_;
};

// Opens the store at `path`; a store that cannot be opened fails the test with the reason.
std::unique_ptr<PreferenceStoreSqlite> OpenStore(const std::string& path) {
    auto opened = PreferenceStoreSqlite::Open(path);
    if (!opened) {
        ADD_FAILURE() << path << ": " << opened.error();
        return nullptr;
    }
    // The store is moved out of the result, so the caller becomes its only owner.
    return std::move(*opened);
}

// The same checks on both stores: kinds, defaults, deletion.
void ExerciseStore(vd::PreferenceStore& store) {
    // The store passed in must be empty, since the counts further down include whatever it already
    // holds.
    EXPECT_EQ(store.GetInt("missing", 5), 5);
    EXPECT_EQ(store.GetString("missing", "dflt"), "dflt");
    EXPECT_FALSE(store.HasKey("missing"));
    EXPECT_TRUE(store.SetInt("coins", -2147483647 - 1));
    EXPECT_EQ(store.GetInt("coins", 0), -2147483647 - 1);
    // The length is given because the text has a zero byte after the first letter, where a plain C
    // string would end. 28 covers the 27 characters written plus the literal's closing zero. The
    // quotes and the SQL have to come back as ordinary text.
    EXPECT_TRUE(store.SetString("name", std::string("a\0b \"'; DROP TABLE prefs;--", 28)));
    EXPECT_EQ(store.GetString("name", ""), std::string("a\0b \"'; DROP TABLE prefs;--", 28));
    // A key holds one value of one kind; the other kind reads as the default.
    EXPECT_EQ(store.GetInt("name", 9), 9);
    EXPECT_EQ(store.GetString("coins", "x"), "x");
    // Writing the other kind replaces the value under the same key, so the count stays at 2 and
    // the integer is no longer readable.
    EXPECT_TRUE(store.SetString("coins", "now text"));
    EXPECT_EQ(store.GetInt("coins", 3), 3);
    EXPECT_EQ(store.Count(), 2);
    EXPECT_TRUE(store.DeleteKey("coins"));
    EXPECT_FALSE(store.HasKey("coins"));
    // Deleting a missing key counts as success, since the key is absent afterwards either way.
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
    auto store = OpenStore(dir.File("prefs.db"));
    ASSERT_TRUE(store);
    ExerciseStore(*store);
}

TEST(PreferenceStore, SqliteValuesSurviveReopening) {
    TempDir dir;
    {
        // The inner block closes this store before the file is opened again, so the values can
        // only come from the file.
        auto store = OpenStore(dir.File("prefs.db"));
        ASSERT_TRUE(store);
        store->SetInt("CURRENT_LEVEL", 17);
        store->SetString("DATE_TIME_START", "03/10/2026 14:30:00");
    }
    auto again = OpenStore(dir.File("prefs.db"));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->GetInt("CURRENT_LEVEL", 0), 17);
    EXPECT_EQ(again->GetString("DATE_TIME_START", ""), "03/10/2026 14:30:00");
}

// A child process writes numbers without end and reports each through a pipe once the store has
// accepted it. The parent kills it in mid-work, then opens the file and checks that nothing
// reported is missing.
TEST(PreferenceStore, AKilledWriterLosesNoAcknowledgedValue) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    int acks[2];
    ASSERT_EQ(pipe(acks), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(acks[0]);
        auto store = OpenStore(path);
        // The child leaves by _exit so that it runs no destructors and no further tests; TempDir's
        // destructor would delete the folder the parent still needs. Each exit code tells which
        // step failed.
        if (!store) _exit(3);
        // The numbers go round fifty keys, k0 to k49, while "last" holds the newest one.
        for (int32_t i = 1;; ++i) {
            // Each value is acknowledged only after the write returned.
            if (!store->SetInt("k" + std::to_string(i % 50), i) || !store->SetString("last", std::to_string(i)))
                _exit(4);
            if (write(acks[1], &i, sizeof i) != sizeof i) _exit(5);
        }
    }
    // The parent must close its copy of the writing end. Otherwise the pipe would never report its
    // end, and the loop that drains it after the kill would wait forever.
    close(acks[1]);
    int32_t acknowledged = 0, value = 0;
    while (acknowledged < 400 && read(acks[0], &value, sizeof value) == sizeof value) acknowledged = value;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Acknowledgements the child sent before it died.
    while (read(acks[0], &value, sizeof value) == sizeof value) acknowledged = value;
    close(acks[0]);
    // An exit code instead of a signal means that the child gave up before it was killed, and the
    // test would prove nothing.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with status " << status;
    ASSERT_GE(acknowledged, 400);

    auto store = OpenStore(path);
    ASSERT_TRUE(store);
    const int last = std::stoi(store->GetString("last", "0"));
    // The child may die between storing a number and reporting it, so the file can be ahead of the
    // last report but never behind.
    EXPECT_GE(last, acknowledged);
    // The last fifty reported numbers sit under fifty different keys. With 400 reported, this runs
    // from 351 in k1 to 400 in k0. A key may already hold a later number, written but not
    // reported, hence the comparison by at least.
    for (int32_t i = std::max(1, acknowledged - 49); i <= acknowledged; ++i) {
        const int32_t stored = store->GetInt("k" + std::to_string(i % 50), 0);
        EXPECT_GE(stored, i) << "key k" << i % 50;
    }
}

// The unusable file is renamed, not deleted, so its content can still be looked at, and the game
// goes on with an empty store.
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
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    // What follows the prefix varies and is left unchecked.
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
    // Closes the fresh store first, so that the next read comes from the file and not from this
    // object.
    store.reset();
    auto again = PreferenceStoreSqlite::OpenOrRecover(path);
    EXPECT_EQ(again->GetInt("CURRENT_LEVEL", 0), 3);
}

// The file does not exist, so the rename has to fail. The message must give both names and the
// attempt must leave nothing behind.
TEST(PreferenceStore, AFileThatCannotBeMovedAsideSaysWhy) {
    TempDir dir;
    const std::string path = dir.File("gone.db");
    const vd::Result<std::string> moved = PreferenceStoreSqlite::MoveAside(path);
    ASSERT_FALSE(moved);
    EXPECT_NE(moved.error().find("cannot rename '" + path + "' to '" + path + ".damaged-"), std::string::npos)
        << moved.error();
    EXPECT_TRUE(dir.Names().empty()) << "nothing is made in its place";
}

TEST(PreferenceStore, ATruncatedDatabaseIsMovedAside) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    {
        auto store = OpenStore(path);
        // 2000 values of 100 characters make a file of many pages. Cutting it at half its size
        // plus 100 bytes loses data and also ends in the middle of a page.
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
    // This is a sound SQLite file whose prefs table has the wrong columns, so it is the layout
    // that has to be checked and not just whether the file opens.
    sqlite3_exec(db, "CREATE TABLE prefs (a INTEGER)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    std::string movedTo;
    auto store = PreferenceStoreSqlite::OpenOrRecover(path, &movedTo);
    ASSERT_TRUE(store);
    EXPECT_FALSE(movedTo.empty());
    EXPECT_TRUE(store->SetInt("x", 1));
}

// A write that the file refuses returns false but is not lost: it stays readable, counts as
// pending and goes out together with the next write that succeeds.
TEST(PreferenceStore, ARefusedWriteIsKeptAndWrittenWithTheNext) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    auto store = OpenStore(path);
    ASSERT_TRUE(store);
    // Keeps the refused write short; with a longer timeout it would wait for the lock before
    // giving up.
    store->SetBusyTimeout(10);
    // Another connection holds the write lock.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without needing any change to write.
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
    // Reopening shows that both values are in the file, not just in the first store's memory.
    store.reset();
    auto again = OpenStore(path);
    EXPECT_EQ(again->GetInt("COIN_TOTAL", 0), 500);
    EXPECT_EQ(again->GetInt("CURRENT_LEVEL", 0), 4);
}

TEST(PreferenceStore, ABatchReachesTheFileAsOneTransaction) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    auto store = OpenStore(path);
    ASSERT_TRUE(store);
    // Opens a second connection for each question, because the batching store itself already shows
    // its unwritten values.
    auto inFile = [&](const char* key) {
        auto reader = OpenStore(path);
        return reader && reader->HasKey(key);
    };
    store->BeginBatch();
    EXPECT_TRUE(store->SetInt("CURRENT_LEVEL", 2));
    store->BeginBatch();  // nested: only the outermost end stores
    EXPECT_TRUE(store->SetInt("COIN_TOTAL", 50));
    // The inner end returns true although nothing is in the file yet, so its result says nothing
    // about storage. The outer end is the one that writes.
    EXPECT_TRUE(store->EndBatch());
    EXPECT_EQ(store->GetInt("COIN_TOTAL", 0), 50) << "reads see the batch at once";
    EXPECT_FALSE(inFile("CURRENT_LEVEL"));
    EXPECT_FALSE(inFile("COIN_TOTAL"));
    EXPECT_TRUE(store->EndBatch());
    EXPECT_TRUE(inFile("CURRENT_LEVEL"));
    EXPECT_TRUE(inFile("COIN_TOTAL"));
    EXPECT_EQ(store->PendingCount(), 0);
}

// A healthy save the game cannot open is reported and left where it is, never renamed as damaged.
TEST(PreferenceStore, ASaveThatCannotBeOpenedIsNotTreatedAsDamage) {
    // spoil makes a good save impossible to open, and mend undoes that, so the test can show that
    // the save itself was left unharmed.
    struct Case {
        const char* what;
        std::function<void(const std::string&)> spoil, mend;
    };
    // SQLite keeps its write-ahead journal under the database's name with -wal added, so a folder
    // of that name stops it from creating the journal.
    const std::vector<Case> cases = {
        {"no permission", [](const std::string& p) { fs::permissions(p, fs::perms::none); },
         [](const std::string& p) { fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write); }},
        {"a folder in place of the journal", [](const std::string& p) { fs::create_directory(p + "-wal"); },
         [](const std::string& p) { fs::remove(p + "-wal"); }},
    };
    for (const Case& c : cases) {
        if (geteuid() == 0 && std::string(c.what) == "no permission") continue;  // root reads anything
        TempDir dir;
        const std::string path = dir.File("prefs.db");
        {
            auto store = OpenStore(path);
            ASSERT_TRUE(store);
            store->SetInt("CURRENT_LEVEL", 7);
        }
        c.spoil(path);
        vd::Log::StartCapture();
        std::string movedTo;
        auto store = PreferenceStoreSqlite::OpenOrRecover(path, &movedTo);
        EXPECT_TRUE(vd::Log::CapturedContains("cannot open")) << c.what;
        vd::Log::StopCapture();
        // No store is returned here, unlike with a damaged file. Starting afresh would hide a good
        // save from the player.
        EXPECT_FALSE(store) << c.what;
        EXPECT_TRUE(movedTo.empty()) << c.what;
        // Mending comes before the checks, since the save has to open again for its level to be
        // read.
        c.mend(path);
        for (const auto& name : dir.Names()) EXPECT_EQ(name.find("damaged"), std::string::npos) << c.what;
        auto again = OpenStore(path);
        ASSERT_TRUE(again) << c.what;
        EXPECT_EQ(again->GetInt("CURRENT_LEVEL", 0), 7) << c.what;
    }
}

// Two games on one save would overwrite each other's progress: the second is refused, clearly,
// for as long as the first runs, and the save is free again once the first is gone (even killed).
TEST(PreferenceStore, ASecondGameOnTheSameDataDirectoryIsRefused) {
    TempDir dir;
    const std::string data = dir.File("data");
    // Set before the fork, so that parent and child use the same directory.
    vd::Paths::SetDataDir(data);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t first = fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        close(ready[0]);
        vd::Log::SetEcho(false);
        if (!vd::PreferenceStore::OpenInDataDir()) _exit(3);
        vd::PreferenceStore::Current().SetInt("CURRENT_LEVEL", 2);
        const char ok = 1;
        if (write(ready[1], &ok, 1) != 1) _exit(4);
        // Keeps the child alive, and with it the lock, until the parent kills it.
        pause();
        _exit(0);
    }
    close(ready[1]);
    char ok = 0;
    // Blocks until the child has opened the save and written to it. If the child fails first, the
    // pipe ends, read returns 0 and the test stops here.
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    close(ready[0]);

    // A memory store is put in place so that its location shows whether the refused call replaced
    // the current store. The previous store is kept for restoring at the end.
    auto before = vd::PreferenceStore::Install(std::make_unique<vd::PreferenceStoreMemory>());
    const vd::Status refused = vd::PreferenceStore::OpenInDataDir();
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.error().find("another Valdrune is already running"), std::string::npos) << refused.error();
    EXPECT_NE(refused.error().find(data), std::string::npos) << refused.error();
    // The message names the running game's process number, so that the player can find it.
    EXPECT_NE(refused.error().find(std::to_string(first)), std::string::npos) << refused.error();
    EXPECT_EQ(vd::PreferenceStore::Current().Location(), "memory") << "nothing opened on the refused save";

    kill(first, SIGKILL);
    // Waiting makes sure that the killed child is really gone, and its lock with it, before the
    // save is opened again.
    waitpid(first, nullptr, 0);
    EXPECT_TRUE(vd::PreferenceStore::OpenInDataDir().ok());
    EXPECT_EQ(vd::PreferenceStore::Current().GetInt("CURRENT_LEVEL", 0), 2);
    // The earlier store goes back in before the lock is released, so the save is no longer the
    // current store when another game could take it.
    vd::PreferenceStore::Install(std::move(before));
    vd::InstanceLock::Release();
    vd::Paths::SetDataDir("");
}

TEST(PreferenceStore, ADanglingDataDirectoryLinkIsNamedAsSuch) {
    TempDir dir;
    const std::string link = dir.File("data");
    // The link itself exists, but its target was never made. The message has to give the target,
    // since the name of the data directory alone would look fine to the player.
    fs::create_symlink(dir.File("gone"), link);
    vd::Paths::SetDataDir(link);
    const vd::Status made = vd::Paths::EnsureDataDir();
    vd::Paths::SetDataDir("");
    ASSERT_FALSE(made);
    EXPECT_NE(made.error().find("is a link to '" + dir.File("gone") + "', which does not exist"), std::string::npos)
        << made.error();
}

// Storage that keeps a copy of the file (the browser's) is told after each transaction the
// file took, once the values are in it; a refused write or a batch still open tells nothing.
TEST(PreferenceStore, TheCommitListenerHearsEachTransactionOnceItIsInTheFile) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    auto store = OpenStore(path);
    ASSERT_TRUE(store);
    store->SetBusyTimeout(10);
    std::vector<std::string> heard;  // for each notice, the keys the file then held
    PreferenceStoreSqlite::SetCommitListener([&] {
        auto reader = OpenStore(path);
        std::string keys;
        for (const char* key : {"CURRENT_LEVEL", "COIN_TOTAL", "SKIN"})
            if (reader && reader->HasKey(key)) keys += std::string(keys.empty() ? "" : " ") + key;
        heard.push_back(keys);
    });

    EXPECT_TRUE(store->SetInt("CURRENT_LEVEL", 2));
    store->BeginBatch();
    EXPECT_TRUE(store->SetInt("COIN_TOTAL", 50));
    store->BeginBatch();
    EXPECT_TRUE(store->SetInt("COIN_TOTAL", 60));
    EXPECT_TRUE(store->EndBatch());
    EXPECT_EQ(heard.size(), 1u) << "a batch still open told the listener";
    EXPECT_TRUE(store->EndBatch());
    // Another connection holds the write lock: the write is refused and held.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    vd::Log::StartCapture();
    EXPECT_FALSE(store->SetString("SKIN", "knight"));
    vd::Log::StopCapture();
    EXPECT_EQ(heard.size(), 2u) << "a refused write told the listener";
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(store->SetInt("CURRENT_LEVEL", 3));  // goes in with the held one
    PreferenceStoreSqlite::SetCommitListener({});
    EXPECT_EQ(heard,
              (std::vector<std::string>{"CURRENT_LEVEL", "CURRENT_LEVEL COIN_TOTAL", "CURRENT_LEVEL COIN_TOTAL SKIN"}));
}
