// The embedded store: one SQLite file in WAL mode, used by one server process
// (the operator commands may open it alongside). Writes run on one connection
// guarded by a mutex and have committed before they return (statistic and data
// writes arriving together share one short transaction and one commit), so an
// acknowledged write survives the process being killed. Reads run beside them
// on a small pool of read connections, each seeing the latest commit.
//
// Leaderboards are served from an in-memory RankIndex per (statistic, version),
// built from the file on first use and moved by every committed write; a
// change made to the file by another process (seen through SQLite's data
// version) drops the indexes, which are then built again. With "synchronous": NORMAL (the default) a power
// cut may lose the last commits but never damages the file; FULL (VALDRUNE_SQLITE_SYNC=full) also survives
// power loss at the cost of one disk flush per write.
#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <utility>
#include <vector>

#include "server/PlayerStore.h"
#include "server/RankIndex.h"

struct sqlite3;
struct sqlite3_stmt;

namespace vd::server {

class SqlitePlayerStore : public PlayerStore {
public:
    // Opens (creates) the file; throws StoreError naming it when that fails.
    explicit SqlitePlayerStore(const std::string& path);
    ~SqlitePlayerStore() override;

    int Migrate() override;
    bool MoveIdentity(const std::string& kind, const std::string& fromHash,
                      const std::string& toHash) override;
    std::optional<LoginOutcome> Login(const std::string& kind, const std::string& keyHash, bool create,
                                      int64_t nowMs) override;
    void AddSession(const std::string& ticketHash, int64_t accountId, int64_t expiresMs) override;
    std::optional<AccountRef> SessionAccount(const std::string& ticketHash, int64_t nowMs) override;
    std::optional<AccountRef> FindAccount(const std::string& playFabId) override;
    NameOutcome SetDisplayName(int64_t accountId, const std::string& name,
                               const std::string& nameKey) override;
    std::vector<StatisticValue> UpdateStatistics(int64_t accountId,
                                                 const std::vector<StatisticChange>& changes,
                                                 int64_t nowMs) override;
    std::vector<StatisticValue> GetStatistics(int64_t accountId,
                                              const std::vector<std::string>& names) override;
    int CurrentVersion(const std::string& statistic) override;
    std::vector<LeaderboardRow> Leaderboard(const std::string& statistic, std::optional<int> version,
                                            int64_t start, int count) override;
    std::optional<int64_t> Rank(const std::string& statistic, int64_t accountId) override;
    int ResetStatistic(const std::string& statistic, int64_t nowMs,
                       std::optional<int> expectedVersion) override;
    int64_t VersionStartedMs(const std::string& statistic) override;
    void NoteVersionStart(const std::string& statistic, int64_t nowMs) override;
    UserDataSnapshot GetUserData(int64_t accountId, const std::vector<std::string>& keys) override;
    int64_t UpdateUserData(int64_t accountId,
                           const std::map<std::string, std::optional<std::string>>& changes,
                           int64_t nowMs) override;
    void SetBanned(int64_t accountId, bool banned, int64_t nowMs) override;
    std::vector<int64_t> BannedAccounts() override;
    std::vector<AccountRef> FindAccountsByName(const std::string& nameKeyPrefix, int limit) override;
    StoreStats Stats() override;
    std::optional<nlohmann::json> ExportPlayer(const std::string& playFabId) override;
    void Seed(const std::string& statistic, int64_t count, int64_t (*valueOf)(int64_t)) override;

private:
    class Statement;
    class Transaction;
    class ReadLease;
    static sqlite3* OpenConnection(const std::string& path, bool reader);
    void Exec(const char* sql);
    void MigrateLocked();
    int CurrentVersionOn(sqlite3* db, const std::string& statistic);
    static std::optional<AccountRef> AccountBy(sqlite3* db, const char* sql, const std::string& key);

    // Runs `work` inside a transaction shared with the other writes waiting at the same
    // moment (one commit for all of them); returns once that transaction has committed.
    // `committed` runs (under the write lock) only when `work` was committed.
    void RunBatched(const std::function<void()>& work, const std::function<void()>* committed = nullptr);
    struct BatchJob {
        const std::function<void()>* work = nullptr;
        const std::function<void()>* committed = nullptr;
        std::exception_ptr error;
        bool done = false;  // read and written under mutex_
    };

    // One leaderboard's index; `built` once it holds every row of the file.
    struct Board {
        std::shared_mutex mutex;
        bool built = false;
        RankIndex index;
    };
    using BoardId = std::pair<std::string, int>;  // statistic, version
    // The board of (statistic, version), built from the file when it is not yet.
    std::shared_ptr<Board> BuiltBoard(const std::string& statistic, int version);
    // The board when it exists (built or not), else nullptr.
    std::shared_ptr<Board> FindBoard(const std::string& statistic, int version);
    void DropBoards();
    // Drops the boards when another process committed to the file since we last looked (mutex_ held).
    void NoticeForeignWrites();
    void TryNoticeForeignWrites();

    std::mutex mutex_;  // the writing connection
    std::mutex queueMutex_;
    std::vector<std::shared_ptr<BatchJob>> queue_;
    sqlite3* db_ = nullptr;
    int64_t seenDataVersion_ = 0;  // the writer's PRAGMA data_version when last looked at
    std::string path_;

    std::mutex readersMutex_;
    std::condition_variable readerFree_;
    std::vector<sqlite3*> readers_;  // idle read connections
    std::vector<sqlite3*> allReaders_;

    std::mutex boardsMutex_;
    std::map<BoardId, std::shared_ptr<Board>> boards_;
};

}  // namespace vd::server
