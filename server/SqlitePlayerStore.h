// The embedded store: one SQLite file in WAL mode, used by one server process
// (the operator commands may open it alongside). Every method runs in a
// transaction on one connection guarded by a mutex, and has committed before
// it returns (writes arriving together share one transaction and one commit), so an acknowledged write
// survives the process being killed. With "synchronous": NORMAL (the default) a power cut may lose the last
// commits but never damages the file; FULL (VALDRUNE_SQLITE_SYNC=full) also
// survives power loss at the cost of one disk flush per write.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/PlayerStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace vd::server {

class SqlitePlayerStore : public PlayerStore {
public:
    // Opens (creates) the file; throws StoreError naming it when that fails.
    explicit SqlitePlayerStore(const std::string& path);
    ~SqlitePlayerStore() override;

    int Migrate() override;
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
    StoreStats Stats() override;
    std::optional<nlohmann::json> ExportPlayer(const std::string& playFabId) override;
    void Seed(const std::string& statistic, int64_t count, int64_t (*valueOf)(int64_t)) override;

private:
    class Statement;
    class Transaction;
    sqlite3_stmt* Prepare(const char* sql);
    void Exec(const char* sql);
    int CurrentVersionLocked(const std::string& statistic);
    std::optional<AccountRef> AccountBy(const char* sql, const std::string& key);

    // Runs `work` inside a transaction shared with the other writes waiting at the same
    // moment (one commit for all of them); returns once that transaction has committed.
    void RunBatched(const std::function<void()>& work);
    struct BatchJob {
        const std::function<void()>* work = nullptr;
        std::exception_ptr error;
        bool done = false;  // read and written under mutex_
    };

    std::mutex mutex_;  // the connection
    std::mutex queueMutex_;
    std::vector<std::shared_ptr<BatchJob>> queue_;
    sqlite3* db_ = nullptr;
    std::string path_;
};

}  // namespace vd::server
