// Leaderboard ranks at scale: one Redis sorted set per (statistic, version),
// shared by every server process on one PostgreSQL database. PostgreSQL stays
// the record of truth; the sets follow its committed writes and are rebuilt
// from it whenever they are missing (a new Redis, a flushed one, an archive
// season nobody asked for yet). While a set is not complete, Page and Position
// answer nullopt and the caller reads the database instead.
//
// Order: the score is minus the value, and the member is the reach stamp and
// the account as fixed-width hex, so Redis's own order (score, then member
// bytes) is the board's: highest value first, then who reached it first, then
// the account. Each write carries the database's write sequence number, and a
// player's entry only moves forward in it, so writes applied out of order by
// several servers, or by a rebuild running beside them, end in the same set.
//
// Address: "redis://HOST:PORT" or "unix:/path/to/redis.sock".
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "server/RankIndex.h"

struct redisContext;

namespace vd::server {

// One player's entry as the database has it.
struct RankEntry {
    RankKey key;
    int64_t seq = 0;  // the database's write sequence number of this value
};

class RedisRanks {
public:
    // Connects once to check the address; throws StoreError naming it when Redis cannot be reached.
    // `prefix` keeps the keys of one database apart from any other sharing the Redis.
    RedisRanks(const std::string& address, std::string prefix);
    ~RedisRanks();

    // Applies committed writes (best effort: a set that missed one is marked for a rebuild).
    void Apply(const std::string& statistic, int version, const std::vector<RankEntry>& entries);
    // Keys from `start`, at most `count`; nullopt while the set is not complete.
    std::optional<std::vector<RankKey>> Page(const std::string& statistic, int version, int64_t start,
                                             int count);
    // How many rank above `key`; nullopt while the set is not complete.
    std::optional<int64_t> Position(const std::string& statistic, int version, const RankKey& key);

    // Reads every row of a board, handing them to the callback in chunks; set by the store.
    using BoardReader = std::function<void(const std::string& statistic, int version,
                                           const std::function<void(const std::vector<RankEntry>&)>& chunk)>;
    // True when a board has so few rows that a read may rebuild its set at once.
    using SmallBoard = std::function<bool(const std::string& statistic, int version)>;
    void SetBoardReader(BoardReader reader, SmallBoard small) {
        reader_ = std::move(reader);
        small_ = std::move(small);
    }
    // Builds a missing set now (the caller's thread); false when Redis failed or another builds it.
    bool Rebuild(const std::string& statistic, int version);
    // The set no longer follows the database (rows written around it): it is rebuilt on next use.
    void Invalidate(const std::string& statistic, int version);

private:
    class Lease;
    struct Connection;
    std::unique_ptr<Connection> Connect();
    std::string Key(char kind, const std::string& statistic, int version) const;
    // A small board is rebuilt now (true when that made it complete); a large one by one
    // background rebuild, unless one runs in this process already.
    bool RebuildSmallNowOrLater(const std::string& statistic, int version);
    void MarkIncomplete(const std::string& statistic, int version);

    std::string address_, prefix_;
    BoardReader reader_;
    SmallBoard small_;
    std::mutex mutex_;
    std::condition_variable available_;
    std::vector<std::unique_ptr<Connection>> idle_;
    size_t created_ = 0;
    size_t poolSize_ = 32;
    std::set<std::pair<std::string, int>> rebuilding_;
    std::set<std::pair<std::string, int>> incomplete_;  // missed a write while Redis failed
    int running_ = 0;                                   // background rebuilds in flight
    std::condition_variable idleRebuilds_;
    bool stopping_ = false;
};

}  // namespace vd::server
