// Where the service keeps accounts, sessions, statistics and player data. One
// interface, two implementations: SqlitePlayerStore (the embedded default, one
// file, one process) and PostgresPlayerStore (several server processes sharing
// one database). Every method is one transaction: it either happens whole or
// throws StoreError and changes nothing, and a method that returns has
// committed. Callers check input before they call; the store trusts it.
//
// Leaderboards: each statistic has a current version (a reset starts the next
// one and keeps the old rows as its archive). Rows rank by value, highest
// first; equal values rank by who reached the value first, then by account.
// A page at any position and a player's rank cost O(log n) whatever the values
// look like: the SQLite store keeps an order-statistic index in process, the
// PostgreSQL store uses its Redis rank engine (without one it reads along the
// rank index, which suits small boards only).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "server/ServerConfig.h"

namespace vd::server {

class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An account as the request handlers need it.
struct AccountRef {
    int64_t id = 0;         // the store's own key
    std::string playFabId;  // the public player identifier (16 upper-case hex digits)
    int64_t createdMs = 0;
    std::string displayName;       // empty while none was set
    int64_t sessionExpiresMs = 0;  // when found through a session: its expiry
};

struct LoginOutcome {
    AccountRef account;
    bool newlyCreated = false;
};

struct StatisticChange {
    std::string name;
    int64_t value = 0;
    StatisticKind kind = StatisticKind::Set;
};

struct StatisticValue {
    std::string name;
    int64_t value = 0;
    int version = 0;
};

struct LeaderboardRow {
    int64_t position = 0;  // 0-based
    int64_t value = 0;
    std::string playFabId;
    std::string displayName;
};

struct UserDataRecord {
    std::string value;
    int64_t lastUpdatedMs = 0;
};

struct UserDataSnapshot {
    std::map<std::string, UserDataRecord> records;
    int64_t dataVersion = 0;
};

struct StoreStats {
    int64_t accounts = 0;
    int64_t sessions = 0;
    // statistic name -> (current version, rows in it)
    std::map<std::string, std::pair<int, int64_t>> statistics;
};

enum class NameOutcome { Set, Taken };

class PlayerStore {
public:
    virtual ~PlayerStore() = default;

    // Creates or upgrades the schema to the newest version; returns that version.
    virtual int Migrate() = 0;

    // The account bound to (kind, key hash); created when absent and `create`.
    virtual std::optional<LoginOutcome> Login(const std::string& kind, const std::string& keyHash,
                                              bool create, int64_t nowMs) = 0;
    // Links the account of (kind, fromHash) to (kind, toHash) instead; nothing happens, and false
    // comes back, when (kind, toHash) is linked already or (kind, fromHash) is not.
    virtual bool MoveIdentity(const std::string& kind, const std::string& fromHash,
                              const std::string& toHash) = 0;
    virtual void AddSession(const std::string& ticketHash, int64_t accountId, int64_t expiresMs) = 0;
    // The session's account while the session has not expired at `nowMs`.
    virtual std::optional<AccountRef> SessionAccount(const std::string& ticketHash, int64_t nowMs) = 0;
    virtual std::optional<AccountRef> FindAccount(const std::string& playFabId) = 0;
    // `nameKey` is the case-folded name that must be unique.
    virtual NameOutcome SetDisplayName(int64_t accountId, const std::string& name,
                                       const std::string& nameKey) = 0;

    // Applies every change or none; returns the stored values afterwards.
    virtual std::vector<StatisticValue> UpdateStatistics(int64_t accountId,
                                                         const std::vector<StatisticChange>& changes,
                                                         int64_t nowMs) = 0;
    // The player's values in the current versions; all of them when `names` is empty.
    virtual std::vector<StatisticValue> GetStatistics(int64_t accountId,
                                                      const std::vector<std::string>& names) = 0;
    virtual int CurrentVersion(const std::string& statistic) = 0;
    // Rows from `start` (0-based), at most `count`, of `version` (the current one when absent).
    virtual std::vector<LeaderboardRow> Leaderboard(const std::string& statistic, std::optional<int> version,
                                                    int64_t start, int count) = 0;
    // The player's 0-based position in the current version, when ranked.
    virtual std::optional<int64_t> Rank(const std::string& statistic, int64_t accountId) = 0;
    // Starts the next version (the current rows become its archive); returns the new version.
    // With `expectedVersion`, only when that is still the current one (scheduled resets).
    virtual int ResetStatistic(const std::string& statistic, int64_t nowMs,
                               std::optional<int> expectedVersion = std::nullopt) = 0;
    // When the current version of `statistic` began (0 when nobody noted it yet).
    virtual int64_t VersionStartedMs(const std::string& statistic) = 0;
    // Notes `nowMs` as the start of the current version when no start was noted yet.
    virtual void NoteVersionStart(const std::string& statistic, int64_t nowMs) = 0;

    // The player's records (only `keys` when not empty).
    virtual UserDataSnapshot GetUserData(int64_t accountId, const std::vector<std::string>& keys) = 0;
    // Writes (value) and removes (nullopt) records in one step; returns the new data version.
    virtual int64_t UpdateUserData(int64_t accountId,
                                   const std::map<std::string, std::optional<std::string>>& changes,
                                   int64_t nowMs) = 0;

    // The operator's bans: a banned account's every call is refused (the account is kept).
    virtual void SetBanned(int64_t accountId, bool banned, int64_t nowMs) = 0;
    virtual std::vector<int64_t> BannedAccounts() = 0;
    // Accounts whose case-folded display name starts with `nameKeyPrefix`, by name, at most `limit`.
    virtual std::vector<AccountRef> FindAccountsByName(const std::string& nameKeyPrefix, int limit) = 0;

    virtual StoreStats Stats() = 0;
    // Everything kept about one player, for the operator.
    virtual std::optional<nlohmann::json> ExportPlayer(const std::string& playFabId) = 0;

    // For benchmarks and load tests: `count` accounts with one value each of `statistic`,
    // value_of(i) for the i-th; written in large transactions, not through requests.
    virtual void Seed(const std::string& statistic, int64_t count, int64_t (*valueOf)(int64_t)) = 0;
};

// Opens "sqlite:PATH" or "postgresql://..." (also "postgres://..."); throws StoreError
// with a clear message when the address is unknown or the store cannot be opened.
// `ranks` names the Redis rank engine of a PostgreSQL store ("redis://HOST:PORT" or
// "unix:PATH"); the SQLite store keeps its ranks in process and takes none.
std::unique_ptr<PlayerStore> OpenPlayerStore(const std::string& address, const std::string& ranks = "");

// How OpenPlayerStore opens a PostgreSQL address. The PostgreSQL store lives in a library of
// its own that sets this when it is linked (valdrune-server and its tests and benchmarks);
// the game, whose embedded back-end keeps SQLite only, then loads no PostgreSQL or Redis
// client at start, and refuses such an address with a clear message.
using PostgresStoreOpener = std::unique_ptr<PlayerStore> (*)(const std::string& address,
                                                             const std::string& ranks);
void SetPostgresStoreOpener(PostgresStoreOpener opener);

// A fresh public player identifier: 16 upper-case hex digits.
std::string NewPlayFabId();

}  // namespace vd::server
