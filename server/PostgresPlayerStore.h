// The shared store: PostgreSQL through libpqxx, for several server processes
// on one database. Nothing a request relies on lives in a process's memory:
// accounts, sessions, statistics with their per-value counts, versions and
// player data are all rows, and every method is one transaction on a
// connection from a small pool (VALDRUNE_PG_POOL connections, 32 by default).
// Statistic writes touch only the player's own rows, so writers sharing a value
// never wait for each other; the writes arriving together are sent in one
// transaction (one commit) per shard of players. Pages and ranks come from the Redis rank engine
// when one is given (RedisRanks), else from the rank index itself, whose cost
// grows with the position.
// The schema is created and upgraded by Migrate() under an advisory lock, so
// processes starting together do not race.
#pragma once

#include <array>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/PlayerStore.h"
#include "server/RedisRanks.h"

namespace vd::server {

class PostgresPlayerStore : public PlayerStore {
public:
    // Connects; throws StoreError (without the password) when that fails. With `ranksAddress`
    // (a Redis, see RedisRanks) pages and ranks come from there once Migrate() has run.
    explicit PostgresPlayerStore(const std::string& url, const std::string& ranksAddress = "");
    ~PostgresPlayerStore() override;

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
    class Lease;
    struct Connection;  // one libpqxx connection
    std::unique_ptr<Connection> Connect();
    bool SchemaReady();
    void StartRanks();
    struct WriteJob;
    // Sends the statistic writes of several players in one transaction, and their moves to the ranks.
    void RunWriteBatch(const std::vector<std::shared_ptr<WriteJob>>& batch);
    struct WriteShard {
        std::mutex run;  // held while a batch of this shard is sent
        std::mutex queueMutex;
        std::vector<std::shared_ptr<WriteJob>> queue;
    };

    std::string url_;
    std::mutex mutex_;
    std::condition_variable available_;
    std::vector<std::unique_ptr<Connection>> idle_;
    size_t created_ = 0;
    size_t poolSize_ = 32;
    bool migrated_ = false;
    std::string ranksAddress_;
    std::unique_ptr<RedisRanks> ranks_;
    std::array<WriteShard, 8> shards_;
};

}  // namespace vd::server
