#include "server/SqlitePlayerStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <unordered_map>

#include "server/ReachStamp.h"

namespace vd::server {

namespace {
constexpr int kSchemaVersion = 4;
// Read connections beside the writer; VALDRUNE_SQLITE_READERS overrides.
constexpr int kDefaultReaders = 6;

// Versioned migrations: step i brings the schema from version i to i + 1.
const char* const kMigrations[] = {
    R"(CREATE TABLE accounts(
         id INTEGER PRIMARY KEY,
         playfab_id TEXT NOT NULL UNIQUE,
         created_ms INTEGER NOT NULL,
         display_name TEXT,
         name_key TEXT UNIQUE,
         data_version INTEGER NOT NULL DEFAULT 0);
       CREATE TABLE identities(
         kind TEXT NOT NULL, key_hash TEXT NOT NULL,
         account_id INTEGER NOT NULL REFERENCES accounts(id),
         PRIMARY KEY(kind, key_hash)) WITHOUT ROWID;
       CREATE TABLE sessions(
         ticket_hash TEXT PRIMARY KEY, account_id INTEGER NOT NULL, expires_ms INTEGER NOT NULL) WITHOUT ROWID;
       CREATE INDEX sessions_expiry ON sessions(expires_ms);
       CREATE TABLE statistic_versions(
         name TEXT PRIMARY KEY, version INTEGER NOT NULL, started_ms INTEGER NOT NULL) WITHOUT ROWID;
       CREATE TABLE statistics(
         name TEXT NOT NULL, version INTEGER NOT NULL, account_id INTEGER NOT NULL,
         value INTEGER NOT NULL, reached_us INTEGER NOT NULL,
         PRIMARY KEY(name, version, account_id)) WITHOUT ROWID;
       CREATE INDEX statistics_rank ON statistics(name, version, value DESC, reached_us, account_id);
       CREATE TABLE statistic_counts(
         name TEXT NOT NULL, version INTEGER NOT NULL, value INTEGER NOT NULL, accounts INTEGER NOT NULL,
         PRIMARY KEY(name, version, value)) WITHOUT ROWID;
       CREATE TABLE user_data(
         account_id INTEGER NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL, updated_ms INTEGER NOT NULL,
         PRIMARY KEY(account_id, key)) WITHOUT ROWID;)",
    // 2: a player's own statistics without a scan of the board.
    R"(CREATE INDEX statistics_account ON statistics(account_id, name);)",
    // 3: ranks come from the in-memory index, so writers no longer keep per-value counts.
    R"(DROP TABLE statistic_counts;)",
    // 4: the operator's bans.
    R"(CREATE TABLE bans(account_id INTEGER PRIMARY KEY, since_ms INTEGER NOT NULL);)",
};
static_assert(sizeof kMigrations / sizeof *kMigrations == kSchemaVersion);
}  // namespace

// A cached prepared statement, reset and unbound when the scope ends.
class SqlitePlayerStore::Statement {
public:
    Statement(SqlitePlayerStore& store, const char* sql) : Statement(store.db_, sql) {}
    Statement(sqlite3* db, const char* sql) : db_(db), st_(Prepare(db, sql)) {}
    ~Statement() {
        sqlite3_reset(st_);
        sqlite3_clear_bindings(st_);
    }
    Statement& Bind(int i, int64_t v) {
        Check(sqlite3_bind_int64(st_, i, v));
        return *this;
    }
    Statement& Bind(int i, const std::string& v) {
        Check(sqlite3_bind_text(st_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT));
        return *this;
    }
    // True while there is a row.
    bool Step() {
        const int rc = sqlite3_step(st_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        throw StoreError(std::string("SQLite: ") + sqlite3_errmsg(db_));
    }
    // Runs a statement that returns no rows; false on a UNIQUE violation.
    bool Run() {
        const int rc = sqlite3_step(st_);
        if (rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
        if (rc == SQLITE_CONSTRAINT || (rc & 0xff) == SQLITE_CONSTRAINT) return false;
        throw StoreError(std::string("SQLite: ") + sqlite3_errmsg(db_));
    }
    int64_t Int(int col) { return sqlite3_column_int64(st_, col); }
    std::string Text(int col) {
        const unsigned char* t = sqlite3_column_text(st_, col);
        return t ? std::string(reinterpret_cast<const char*>(t), sqlite3_column_bytes(st_, col))
                 : std::string();
    }
    bool IsNull(int col) { return sqlite3_column_type(st_, col) == SQLITE_NULL; }
    // Ready to run again with new bindings.
    void Reset() { sqlite3_reset(st_); }

private:
    static sqlite3_stmt* Prepare(sqlite3* db, const char* sql);
    void Check(int rc) {
        if (rc != SQLITE_OK) throw StoreError(std::string("SQLite: ") + sqlite3_errmsg(db_));
    }
    sqlite3* db_;
    sqlite3_stmt* st_;
};

namespace {
void ExecOn(sqlite3* db, const char* sql) {
    char* msg = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &msg) != SQLITE_OK) {
        const std::string why = msg ? msg : sqlite3_errmsg(db);
        sqlite3_free(msg);
        throw StoreError("SQLite: " + why);
    }
}
}  // namespace

// BEGIN IMMEDIATE ... COMMIT on the writer (BEGIN ... on a reader: one snapshot for
// several statements), rolled back when the scope ends without Commit.
class SqlitePlayerStore::Transaction {
public:
    explicit Transaction(SqlitePlayerStore& store) : Transaction(store.db_, "BEGIN IMMEDIATE") {}
    Transaction(sqlite3* db, const char* begin) : db_(db) { ExecOn(db_, begin); }
    ~Transaction() {
        if (!done_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    void Commit() {
        ExecOn(db_, "COMMIT");
        done_ = true;
    }

private:
    sqlite3* db_;
    bool done_ = false;
};

// A read connection of the pool for one call, handed back when the scope ends.
class SqlitePlayerStore::ReadLease {
public:
    explicit ReadLease(SqlitePlayerStore& store) : store_(store) {
        std::unique_lock lock(store_.readersMutex_);
        store_.readerFree_.wait(lock, [&] { return !store_.readers_.empty(); });
        db_ = store_.readers_.back();
        store_.readers_.pop_back();
    }
    ~ReadLease() {
        {
            std::lock_guard lock(store_.readersMutex_);
            store_.readers_.push_back(db_);
        }
        store_.readerFree_.notify_one();
    }
    ReadLease(const ReadLease&) = delete;
    ReadLease& operator=(const ReadLease&) = delete;
    sqlite3* operator*() const { return db_; }

private:
    SqlitePlayerStore& store_;
    sqlite3* db_ = nullptr;
};

namespace {
std::unordered_map<sqlite3*, std::unordered_map<const char*, sqlite3_stmt*>>& Cache() {
    static std::unordered_map<sqlite3*, std::unordered_map<const char*, sqlite3_stmt*>> cache;
    return cache;
}
std::mutex& CacheMutex() {
    static std::mutex m;
    return m;
}
}  // namespace

sqlite3* SqlitePlayerStore::OpenConnection(const std::string& path, bool reader) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const std::string why = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw StoreError("cannot open the SQLite store '" + path + "': " + why);
    }
    sqlite3_busy_timeout(db, 5000);
    try {
        if (reader) {
            ExecOn(db, "PRAGMA query_only=ON");
            ExecOn(db, "PRAGMA cache_size=-8000");
        } else {
            ExecOn(db, "PRAGMA journal_mode=WAL");
            const char* sync = std::getenv("VALDRUNE_SQLITE_SYNC");
            ExecOn(db, sync && std::string(sync) == "full" ? "PRAGMA synchronous=FULL"
                                                           : "PRAGMA synchronous=NORMAL");
            ExecOn(db, "PRAGMA foreign_keys=ON");
            ExecOn(db, "PRAGMA cache_size=-16000");
        }
    } catch (const StoreError& e) {
        sqlite3_close(db);
        throw StoreError("cannot use the SQLite store '" + path + "': " + e.what());
    }
    return db;
}

SqlitePlayerStore::SqlitePlayerStore(const std::string& path) : path_(path) {
    std::error_code ec;
    const auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    db_ = OpenConnection(path, false);
    int readers = kDefaultReaders;
    if (const char* n = std::getenv("VALDRUNE_SQLITE_READERS")) readers = std::clamp(std::atoi(n), 1, 64);
    try {
        for (int i = 0; i < readers; ++i) allReaders_.push_back(OpenConnection(path, true));
    } catch (...) {
        for (sqlite3* r : allReaders_) sqlite3_close(r);
        sqlite3_close(db_);
        throw;
    }
    readers_ = allReaders_;
    std::lock_guard lock(mutex_);
    NoticeForeignWrites();
}

SqlitePlayerStore::~SqlitePlayerStore() {
    std::vector<sqlite3*> all = allReaders_;
    all.push_back(db_);
    for (sqlite3* db : all) {
        {
            std::lock_guard lock(CacheMutex());
            for (auto& [sql, st] : Cache()[db]) sqlite3_finalize(st);
            Cache().erase(db);
        }
        sqlite3_close(db);
    }
}

sqlite3_stmt* SqlitePlayerStore::Statement::Prepare(sqlite3* db, const char* sql) {
    std::lock_guard lock(CacheMutex());
    auto& mine = Cache()[db];
    if (auto it = mine.find(sql); it != mine.end()) return it->second;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK)
        throw StoreError(std::string("SQLite: ") + sqlite3_errmsg(db) + " in: " + sql);
    mine[sql] = st;
    return st;
}

void SqlitePlayerStore::Exec(const char* sql) { ExecOn(db_, sql); }

void SqlitePlayerStore::NoticeForeignWrites() {
    int64_t version = 0;
    {
        Statement st(*this, "PRAGMA data_version");
        if (st.Step()) version = st.Int(0);
    }
    // The writer's own commits leave its data version as it is: a change means another process wrote.
    if (version != seenDataVersion_) {
        if (seenDataVersion_ != 0) DropBoards();
        seenDataVersion_ = version;
    }
}

void SqlitePlayerStore::TryNoticeForeignWrites() {
    // A writer busy now looks itself before its batch; a reader does not wait for it.
    std::unique_lock lock(mutex_, std::try_to_lock);
    if (lock.owns_lock()) NoticeForeignWrites();
}

void SqlitePlayerStore::DropBoards() {
    std::lock_guard lock(boardsMutex_);
    boards_.clear();  // readers holding a board finish on it; the next call builds anew
}

std::shared_ptr<SqlitePlayerStore::Board> SqlitePlayerStore::FindBoard(const std::string& statistic,
                                                                       int version) {
    std::lock_guard lock(boardsMutex_);
    auto it = boards_.find({statistic, version});
    return it == boards_.end() ? nullptr : it->second;
}

std::shared_ptr<SqlitePlayerStore::Board> SqlitePlayerStore::BuiltBoard(const std::string& statistic,
                                                                        int version) {
    std::shared_ptr<Board> board;
    {
        std::lock_guard lock(boardsMutex_);
        auto& slot = boards_[{statistic, version}];
        if (!slot) slot = std::make_shared<Board>();
        board = slot;
    }
    {
        std::shared_lock read(board->mutex);
        if (board->built) return board;
    }
    std::unique_lock build(board->mutex);
    if (board->built) return board;
    // Writes committed while this runs wait for the board's lock and then move their rows,
    // which the snapshot read here may already hold: moving a row twice changes nothing.
    ReadLease lease(*this);
    Statement st(*lease,
                 "SELECT value, reached_us, account_id FROM statistics WHERE name = ?1 AND version = ?2");
    st.Bind(1, statistic).Bind(2, version);
    board->index.Clear();
    while (st.Step()) board->index.Insert({st.Int(0), st.Int(1), st.Int(2)});
    board->built = true;
    return board;
}

void SqlitePlayerStore::RunBatched(const std::function<void()>& work,
                                   const std::function<void()>* committed) {
    auto job = std::make_shared<BatchJob>();
    job->work = &work;
    job->committed = committed;
    {
        std::lock_guard queue(queueMutex_);
        queue_.push_back(job);
    }
    // Whoever holds the connection next runs every queued write in one transaction: a
    // write that waited for the connection usually finds itself done already.
    std::lock_guard lock(mutex_);
    if (!job->done) {
        std::vector<std::shared_ptr<BatchJob>> batch;
        {
            std::lock_guard queue(queueMutex_);
            batch.swap(queue_);
        }
        bool ok = false;
        try {
            NoticeForeignWrites();
            Transaction tx(*this);
            for (const auto& j : batch) {
                // Each write in its own savepoint, so one failing leaves the others whole.
                Exec("SAVEPOINT one_write");
                try {
                    (*j->work)();
                    Exec("RELEASE one_write");
                } catch (...) {
                    j->error = std::current_exception();
                    sqlite3_exec(db_, "ROLLBACK TO one_write; RELEASE one_write", nullptr, nullptr, nullptr);
                }
            }
            tx.Commit();
            ok = true;
        } catch (...) {
            for (const auto& j : batch)
                if (!j->error) j->error = std::current_exception();
        }
        if (ok)
            for (const auto& j : batch)
                if (!j->error && j->committed) (*j->committed)();
        for (const auto& j : batch) j->done = true;
    }
    if (job->error) std::rethrow_exception(job->error);
}

int SqlitePlayerStore::Migrate() {
    {
        std::lock_guard lock(mutex_);
        MigrateLocked();
    }
    // The current boards are built now, so the first players to look do not wait for them.
    std::vector<std::pair<std::string, int>> current;
    {
        ReadLease lease(*this);
        Statement st(*lease,
                     "SELECT n.name, COALESCE(v.version, 0) FROM (SELECT DISTINCT name FROM statistics) n "
                     "LEFT JOIN statistic_versions v ON v.name = n.name");
        while (st.Step()) current.emplace_back(st.Text(0), static_cast<int>(st.Int(1)));
    }
    for (const auto& [name, version] : current) BuiltBoard(name, version);
    return kSchemaVersion;
}

void SqlitePlayerStore::MigrateLocked() {
    Transaction tx(*this);
    int version = 0;
    {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db_, "PRAGMA user_version", -1, &st, nullptr);
        if (sqlite3_step(st) == SQLITE_ROW) version = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
    }
    if (version > kSchemaVersion)
        throw StoreError("the SQLite store '" + path_ + "' has schema version " + std::to_string(version) +
                         ", newer than this server knows (" + std::to_string(kSchemaVersion) + ")");
    for (; version < kSchemaVersion; ++version) Exec(kMigrations[version]);
    Exec(("PRAGMA user_version=" + std::to_string(kSchemaVersion)).c_str());
    tx.Commit();
}

std::optional<AccountRef> SqlitePlayerStore::AccountBy(sqlite3* db, const char* sql, const std::string& key) {
    Statement st(db, sql);
    st.Bind(1, key);
    if (!st.Step()) return std::nullopt;
    return AccountRef{st.Int(0), st.Text(1), st.Int(2), st.Text(3)};
}

std::optional<LoginOutcome> SqlitePlayerStore::Login(const std::string& kind, const std::string& keyHash,
                                                     bool create, int64_t nowMs) {
    std::lock_guard lock(mutex_);
    auto linked = [&]() -> std::optional<LoginOutcome> {
        Statement st(
            *this,
            "SELECT a.id, a.playfab_id, a.created_ms, COALESCE(a.display_name, '') FROM identities i "
            "JOIN accounts a ON a.id = i.account_id WHERE i.kind = ?1 AND i.key_hash = ?2");
        st.Bind(1, kind).Bind(2, keyHash);
        if (st.Step()) return LoginOutcome{AccountRef{st.Int(0), st.Text(1), st.Int(2), st.Text(3)}, false};
        return std::nullopt;
    };
    if (auto found = linked()) return found;
    if (!create) return std::nullopt;
    Transaction tx(*this);
    // Another server process on the same file may have created the account between the look-up
    // above and this write transaction (which now holds the file's write lock): look again, and
    // log in to that account, as a first log-in that lost the race does on PostgreSQL.
    if (auto found = linked()) return found;
    AccountRef account;
    for (;;) {
        account.playFabId = NewPlayFabId();
        Statement ins(*this, "INSERT INTO accounts(playfab_id, created_ms) VALUES (?1, ?2)");
        ins.Bind(1, account.playFabId).Bind(2, nowMs);
        if (ins.Run()) break;  // a clash of random identifiers is retried
    }
    account.id = sqlite3_last_insert_rowid(db_);
    account.createdMs = nowMs;
    Statement link(*this, "INSERT INTO identities(kind, key_hash, account_id) VALUES (?1, ?2, ?3)");
    link.Bind(1, kind).Bind(2, keyHash).Bind(3, account.id);
    if (!link.Run()) throw StoreError("SQLite: the identity was linked twice");
    tx.Commit();
    return LoginOutcome{account, true};
}

bool SqlitePlayerStore::MoveIdentity(const std::string& kind, const std::string& fromHash,
                                     const std::string& toHash) {
    std::lock_guard lock(mutex_);
    Transaction tx(*this);
    {
        Statement taken(*this, "SELECT 1 FROM identities WHERE kind = ?1 AND key_hash = ?2");
        taken.Bind(1, kind).Bind(2, toHash);
        if (taken.Step()) return false;
    }
    Statement move(*this, "UPDATE identities SET key_hash = ?3 WHERE kind = ?1 AND key_hash = ?2");
    move.Bind(1, kind).Bind(2, fromHash).Bind(3, toHash);
    if (!move.Run() || sqlite3_changes(db_) != 1) return false;
    tx.Commit();
    return true;
}

void SqlitePlayerStore::AddSession(const std::string& ticketHash, int64_t accountId, int64_t expiresMs) {
    std::lock_guard lock(mutex_);
    Transaction tx(*this);
    {
        // Expired sessions are cleared a few at a time as new ones arrive.
        Statement purge(*this,
                        "DELETE FROM sessions WHERE ticket_hash IN "
                        "(SELECT ticket_hash FROM sessions WHERE expires_ms < ?1 LIMIT 8)");
        // The cutoff is derived from the new expiry, not from a clock: it lies two days, or
        // 172,800,000 ms, before it. For a session that lasts one day, this removes rows that
        // expired over a day ago.
        purge.Bind(1, expiresMs - 2 * 24 * 3600 * 1000LL).Run();
    }
    Statement st(*this,
                 "INSERT OR REPLACE INTO sessions(ticket_hash, account_id, expires_ms) VALUES (?1, ?2, ?3)");
    st.Bind(1, ticketHash).Bind(2, accountId).Bind(3, expiresMs).Run();
    tx.Commit();
}

std::optional<AccountRef> SqlitePlayerStore::SessionAccount(const std::string& ticketHash, int64_t nowMs) {
    ReadLease lease(*this);
    Statement st(
        *lease,
        "SELECT a.id, a.playfab_id, a.created_ms, COALESCE(a.display_name, ''), s.expires_ms FROM sessions s "
        "JOIN accounts a ON a.id = s.account_id WHERE s.ticket_hash = ?1");
    st.Bind(1, ticketHash);
    if (!st.Step() || st.Int(4) <= nowMs) return std::nullopt;
    return AccountRef{st.Int(0), st.Text(1), st.Int(2), st.Text(3), st.Int(4)};
}

std::optional<AccountRef> SqlitePlayerStore::FindAccount(const std::string& playFabId) {
    ReadLease lease(*this);
    return AccountBy(
        *lease,
        "SELECT id, playfab_id, created_ms, COALESCE(display_name, '') FROM accounts WHERE playfab_id = ?1",
        playFabId);
}

// The UNIQUE name_key decides whether a name is free, so there is no separate check that another
// writer could slip past. Returning Taken leaves the transaction uncommitted, and the old name
// stays.
NameOutcome SqlitePlayerStore::SetDisplayName(int64_t accountId, const std::string& name,
                                              const std::string& nameKey) {
    std::lock_guard lock(mutex_);
    Transaction tx(*this);
    Statement st(*this, "UPDATE accounts SET display_name = ?1, name_key = ?2 WHERE id = ?3");
    st.Bind(1, name).Bind(2, nameKey).Bind(3, accountId);
    if (!st.Run()) return NameOutcome::Taken;
    tx.Commit();
    return NameOutcome::Set;
}

void SqlitePlayerStore::SetBanned(int64_t accountId, bool banned, int64_t nowMs) {
    std::lock_guard lock(mutex_);
    Transaction tx(*this);
    if (banned) {
        Statement st(*this, "INSERT OR IGNORE INTO bans(account_id, since_ms) VALUES (?1, ?2)");
        st.Bind(1, accountId).Bind(2, nowMs).Run();
    } else {
        Statement st(*this, "DELETE FROM bans WHERE account_id = ?1");
        st.Bind(1, accountId).Run();
    }
    tx.Commit();
}

std::vector<int64_t> SqlitePlayerStore::BannedAccounts() {
    ReadLease lease(*this);
    Statement st(*lease, "SELECT account_id FROM bans ORDER BY account_id");
    std::vector<int64_t> ids;
    while (st.Step()) ids.push_back(st.Int(0));
    return ids;
}

std::vector<AccountRef> SqlitePlayerStore::FindAccountsByName(const std::string& nameKeyPrefix, int limit) {
    // The prefix is matched as text, not as a pattern: LIKE's wildcards are escaped.
    std::string pattern;
    for (char c : nameKeyPrefix) {
        if (c == '%' || c == '_' || c == '\\') pattern += '\\';
        pattern += c;
    }
    pattern += '%';
    ReadLease lease(*this);
    Statement st(*lease,
                 "SELECT id, playfab_id, created_ms, COALESCE(display_name, '') FROM accounts "
                 "WHERE name_key LIKE ?1 ESCAPE '\\' ORDER BY name_key LIMIT ?2");
    st.Bind(1, pattern).Bind(2, static_cast<int64_t>(limit));
    std::vector<AccountRef> out;
    while (st.Step()) out.push_back(AccountRef{st.Int(0), st.Text(1), st.Int(2), st.Text(3)});
    return out;
}

int SqlitePlayerStore::CurrentVersionOn(sqlite3* db, const std::string& statistic) {
    Statement st(db, "SELECT version FROM statistic_versions WHERE name = ?1");
    st.Bind(1, statistic);
    return st.Step() ? static_cast<int>(st.Int(0)) : 0;
}

int SqlitePlayerStore::CurrentVersion(const std::string& statistic) {
    ReadLease lease(*this);
    return CurrentVersionOn(*lease, statistic);
}

std::vector<StatisticValue> SqlitePlayerStore::UpdateStatistics(int64_t accountId,
                                                                const std::vector<StatisticChange>& changes,
                                                                int64_t nowMs) {
    (void)nowMs;
    struct Moved {
        std::string name;
        int version = 0;
        std::optional<RankKey> from;
        RankKey to;
    };
    std::vector<StatisticValue> out;
    std::vector<Moved> moves;
    const std::function<void()> work = [&] {
        for (const StatisticChange& change : changes) {
            const int version = CurrentVersionOn(db_, change.name);
            std::optional<RankKey> old;
            {
                Statement st(*this,
                             "SELECT value, reached_us FROM statistics WHERE name = ?1 AND version = ?2 AND "
                             "account_id = ?3");
                st.Bind(1, change.name).Bind(2, version).Bind(3, accountId);
                if (st.Step()) old = RankKey{st.Int(0), st.Int(1), accountId};
            }
            int64_t value = change.value;
            if (old && change.kind == StatisticKind::Max && old->value > value) value = old->value;
            if (!old || old->value != value) {
                // A new value counts as reached now; an unchanged one keeps its earlier place.
                const RankKey now{value, NextReachStamp(), accountId};
                Statement up(*this,
                             "INSERT INTO statistics(name, version, account_id, value, reached_us) VALUES "
                             "(?1, ?2, ?3, ?4, ?5) "
                             "ON CONFLICT(name, version, account_id) DO UPDATE SET value = excluded.value, "
                             "reached_us = excluded.reached_us");
                up.Bind(1, change.name)
                    .Bind(2, version)
                    .Bind(3, accountId)
                    .Bind(4, value)
                    .Bind(5, now.reachedUs)
                    .Run();
                moves.push_back({change.name, version, old, now});
            }
            out.push_back({change.name, value, version});
        }
    };
    const std::function<void()> committed = [&] {
        for (const Moved& m : moves)
            if (auto board = FindBoard(m.name, m.version)) {
                std::unique_lock lock(board->mutex);
                if (board->built) board->index.Move(m.from ? &*m.from : nullptr, m.to);
            }
    };
    RunBatched(work, &committed);
    return out;
}

std::vector<StatisticValue> SqlitePlayerStore::GetStatistics(int64_t accountId,
                                                             const std::vector<std::string>& names) {
    ReadLease lease(*this);
    std::vector<StatisticValue> out;
    Statement st(*lease,
                 "SELECT s.name, s.value, s.version FROM statistics s "
                 "LEFT JOIN statistic_versions v ON v.name = s.name "
                 "WHERE s.account_id = ?1 AND s.version = COALESCE(v.version, 0) ORDER BY s.name");
    st.Bind(1, accountId);
    while (st.Step()) {
        StatisticValue v{st.Text(0), st.Int(1), static_cast<int>(st.Int(2))};
        if (names.empty() || std::find(names.begin(), names.end(), v.name) != names.end()) out.push_back(v);
    }
    return out;
}

std::vector<LeaderboardRow> SqlitePlayerStore::Leaderboard(const std::string& statistic,
                                                           std::optional<int> version, int64_t start,
                                                           int count) {
    std::vector<LeaderboardRow> rows;
    if (count <= 0 || start < 0) return rows;
    TryNoticeForeignWrites();
    int ver = version.value_or(0);
    if (!version) {
        ReadLease lease(*this);
        ver = CurrentVersionOn(*lease, statistic);
    }
    // No read connection is held while the board may be built: the build takes one of its own.
    std::vector<RankKey> keys;
    {
        auto board = BuiltBoard(statistic, ver);
        std::shared_lock lock(board->mutex);
        keys = board->index.Page(start, count);
    }
    ReadLease lease(*this);
    // One read transaction for every row's name: one file lock, not one per row.
    Transaction tx(*lease, "BEGIN");
    Statement st(*lease, "SELECT playfab_id, COALESCE(display_name, '') FROM accounts WHERE id = ?1");
    int64_t position = start;
    for (const RankKey& key : keys) {
        st.Bind(1, key.accountId);
        if (st.Step()) rows.push_back({position, key.value, st.Text(0), st.Text(1)});
        st.Reset();
        ++position;
    }
    tx.Commit();
    return rows;
}

std::optional<int64_t> SqlitePlayerStore::Rank(const std::string& statistic, int64_t accountId) {
    TryNoticeForeignWrites();
    int ver = 0;
    RankKey key{0, 0, accountId};
    {
        ReadLease lease(*this);
        ver = CurrentVersionOn(*lease, statistic);
        Statement st(
            *lease,
            "SELECT value, reached_us FROM statistics WHERE name = ?1 AND version = ?2 AND account_id = ?3");
        st.Bind(1, statistic).Bind(2, ver).Bind(3, accountId);
        if (!st.Step()) return std::nullopt;
        key.value = st.Int(0);
        key.reachedUs = st.Int(1);
    }
    auto board = BuiltBoard(statistic, ver);
    std::shared_lock lock(board->mutex);
    return board->index.Position(key);
}

int SqlitePlayerStore::ResetStatistic(const std::string& statistic, int64_t nowMs,
                                      std::optional<int> expectedVersion) {
    std::lock_guard lock(mutex_);
    Transaction tx(*this);
    const int current = CurrentVersionOn(db_, statistic);
    if (expectedVersion && *expectedVersion != current) return current;
    Statement st(
        *this,
        "INSERT INTO statistic_versions(name, version, started_ms) VALUES (?1, ?2, ?3) "
        "ON CONFLICT(name) DO UPDATE SET version = excluded.version, started_ms = excluded.started_ms");
    st.Bind(1, statistic).Bind(2, current + 1).Bind(3, nowMs).Run();
    tx.Commit();
    {
        // The season just closed is read seldom: its index is built again if someone asks.
        std::lock_guard boards(boardsMutex_);
        boards_.erase({statistic, current});
    }
    return current + 1;
}

int64_t SqlitePlayerStore::VersionStartedMs(const std::string& statistic) {
    ReadLease lease(*this);
    Statement st(*lease, "SELECT started_ms FROM statistic_versions WHERE name = ?1");
    st.Bind(1, statistic);
    return st.Step() ? st.Int(0) : 0;
}

// Records a start time only where there is none: a missing row is created at version 0, a row with
// started_ms 0 gets the time, and a row with a time is left alone.
void SqlitePlayerStore::NoteVersionStart(const std::string& statistic, int64_t nowMs) {
    std::lock_guard lock(mutex_);
    Statement st(*this,
                 "INSERT INTO statistic_versions(name, version, started_ms) VALUES (?1, 0, ?2) "
                 "ON CONFLICT(name) DO UPDATE SET started_ms = excluded.started_ms WHERE started_ms = 0");
    st.Bind(1, statistic).Bind(2, nowMs).Run();
}

UserDataSnapshot SqlitePlayerStore::GetUserData(int64_t accountId, const std::vector<std::string>& keys) {
    ReadLease lease(*this);
    Transaction tx(*lease, "BEGIN");  // the records and the version as of one moment
    UserDataSnapshot out;
    {
        Statement st(*lease, "SELECT data_version FROM accounts WHERE id = ?1");
        st.Bind(1, accountId);
        if (st.Step()) out.dataVersion = st.Int(0);
    }
    Statement st(*lease, "SELECT key, value, updated_ms FROM user_data WHERE account_id = ?1");
    st.Bind(1, accountId);
    while (st.Step()) {
        std::string key = st.Text(0);
        if (!keys.empty() && std::find(keys.begin(), keys.end(), key) == keys.end()) continue;
        out.records[key] = {st.Text(1), st.Int(2)};
    }
    tx.Commit();
    return out;
}

// Applies all changes or none; an absent value deletes its key. data_version goes up once per
// call, not per key, so three changes at version 7 give 8, and an empty map still counts.
int64_t SqlitePlayerStore::UpdateUserData(int64_t accountId,
                                          const std::map<std::string, std::optional<std::string>>& changes,
                                          int64_t nowMs) {
    int64_t version = 0;
    RunBatched([&] {
        for (const auto& [key, value] : changes) {
            if (value) {
                Statement st(
                    *this,
                    "INSERT INTO user_data(account_id, key, value, updated_ms) VALUES (?1, ?2, ?3, ?4) "
                    "ON CONFLICT(account_id, key) DO UPDATE SET value = excluded.value, "
                    "updated_ms = excluded.updated_ms");
                st.Bind(1, accountId).Bind(2, key).Bind(3, *value).Bind(4, nowMs).Run();
            } else {
                Statement st(*this, "DELETE FROM user_data WHERE account_id = ?1 AND key = ?2");
                st.Bind(1, accountId).Bind(2, key).Run();
            }
        }
        {
            Statement st(
                *this,
                "UPDATE accounts SET data_version = data_version + 1 WHERE id = ?1 RETURNING data_version");
            st.Bind(1, accountId);
            // user_data has no foreign key, so this is the check for an unknown account; throwing
            // rolls back the savepoint and with it the rows written above.
            if (!st.Step()) throw StoreError("no such account");
            version = st.Int(0);
        }
    });
    return version;
}

StoreStats SqlitePlayerStore::Stats() {
    ReadLease lease(*this);
    Transaction tx(*lease, "BEGIN");
    StoreStats out;
    {
        Statement st(*lease, "SELECT COUNT(*) FROM accounts");
        if (st.Step()) out.accounts = st.Int(0);
    }
    {
        Statement st(*lease, "SELECT COUNT(*) FROM sessions");
        if (st.Step()) out.sessions = st.Int(0);
    }
    Statement st(*lease,
                 "SELECT v.name, v.version, (SELECT COUNT(*) FROM statistics s "
                 "WHERE s.name = v.name AND s.version = v.version) FROM "
                 "(SELECT DISTINCT s.name, COALESCE(sv.version, 0) AS version FROM statistics s "
                 "LEFT JOIN statistic_versions sv ON sv.name = s.name) v ORDER BY v.name");
    while (st.Step())
        if (st.Int(2) > 0) out.statistics[st.Text(0)] = {static_cast<int>(st.Int(1)), st.Int(2)};
    tx.Commit();
    return out;
}

std::optional<nlohmann::json> SqlitePlayerStore::ExportPlayer(const std::string& playFabId) {
    ReadLease lease(*this);
    Transaction tx(*lease, "BEGIN");
    sqlite3* db = *lease;
    auto account = AccountBy(
        db,
        "SELECT id, playfab_id, created_ms, COALESCE(display_name, '') FROM accounts WHERE playfab_id = ?1",
        playFabId);
    if (!account) return std::nullopt;
    nlohmann::json out = {{"PlayFabId", account->playFabId},
                          {"Created", FormatUtcTime(account->createdMs)},
                          {"DisplayName", account->displayName},
                          {"Statistics", nlohmann::json::array()},
                          {"Data", nlohmann::json::object()}};
    {
        Statement st(db, "SELECT kind FROM identities WHERE account_id = ?1 ORDER BY kind");
        st.Bind(1, account->id);
        out["LinkedIdentities"] = nlohmann::json::array();
        while (st.Step()) out["LinkedIdentities"].push_back(st.Text(0));
    }
    {
        Statement st(
            db, "SELECT name, version, value FROM statistics WHERE account_id = ?1 ORDER BY name, version");
        st.Bind(1, account->id);
        while (st.Step())
            out["Statistics"].push_back(
                {{"StatisticName", st.Text(0)}, {"Version", st.Int(1)}, {"Value", st.Int(2)}});
    }
    {
        Statement st(db, "SELECT data_version FROM accounts WHERE id = ?1");
        st.Bind(1, account->id);
        if (st.Step()) out["DataVersion"] = st.Int(0);
    }
    Statement st(db, "SELECT key, value, updated_ms FROM user_data WHERE account_id = ?1 ORDER BY key");
    st.Bind(1, account->id);
    while (st.Step())
        out["Data"][st.Text(0)] = {{"Value", st.Text(1)}, {"LastUpdated", FormatUtcTime(st.Int(2))}};
    return out;
}

void SqlitePlayerStore::Seed(const std::string& statistic, int64_t count, int64_t (*valueOf)(int64_t)) {
    std::lock_guard lock(mutex_);
    const int version = CurrentVersionOn(db_, statistic);
    const int64_t batch = 50000;
    for (int64_t from = 0; from < count; from += batch) {
        Transaction tx(*this);
        for (int64_t i = from; i < std::min(count, from + batch); ++i) {
            Statement acc(*this,
                          "INSERT INTO accounts(playfab_id, created_ms, display_name, name_key) VALUES (?1, "
                          "0, ?2, ?3)");
            char id[32];
            std::snprintf(id, sizeof id, "5EED%012llX", static_cast<unsigned long long>(i));
            const std::string name = "Seed" + std::to_string(i) + "|US";
            acc.Bind(1, std::string(id)).Bind(2, name).Bind(3, "seed" + std::to_string(i) + "|us").Run();
            const int64_t accountId = sqlite3_last_insert_rowid(db_);
            Statement st(*this,
                         "INSERT INTO statistics(name, version, account_id, value, reached_us) VALUES (?1, "
                         "?2, ?3, ?4, ?5)");
            st.Bind(1, statistic).Bind(2, version).Bind(3, accountId).Bind(4, valueOf(i)).Bind(5, i).Run();
        }
        tx.Commit();
    }
    DropBoards();
}

}  // namespace vd::server
