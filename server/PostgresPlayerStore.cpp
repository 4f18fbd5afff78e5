#include "server/PostgresPlayerStore.h"

#include <algorithm>
#include <cstdlib>
#include <pqxx/pqxx>

#include "server/ReachStamp.h"

namespace vd::server {

namespace {
constexpr int kSchemaVersion = 7;
constexpr size_t kMaxBatch = 512;            // statistic writes sent in one transaction at most
constexpr long kMigrationLock = 0x56414c44;  // any fixed number shared by every process

const char* const kMigrations[] = {
    R"(CREATE TABLE accounts(
         id BIGSERIAL PRIMARY KEY,
         playfab_id TEXT NOT NULL UNIQUE,
         created_ms BIGINT NOT NULL,
         display_name TEXT,
         name_key TEXT UNIQUE,
         data_version BIGINT NOT NULL DEFAULT 0);
       CREATE TABLE identities(
         kind TEXT NOT NULL, key_hash TEXT NOT NULL,
         account_id BIGINT NOT NULL REFERENCES accounts(id),
         PRIMARY KEY(kind, key_hash));
       CREATE TABLE sessions(
         ticket_hash TEXT PRIMARY KEY, account_id BIGINT NOT NULL REFERENCES accounts(id),
         expires_ms BIGINT NOT NULL);
       CREATE INDEX sessions_expiry ON sessions(expires_ms);
       CREATE TABLE statistic_versions(
         name TEXT PRIMARY KEY, version INTEGER NOT NULL, started_ms BIGINT NOT NULL);
       CREATE TABLE statistics(
         name TEXT NOT NULL, version INTEGER NOT NULL, account_id BIGINT NOT NULL REFERENCES accounts(id),
         value BIGINT NOT NULL, reached_us BIGINT NOT NULL,
         PRIMARY KEY(name, version, account_id));
       CREATE INDEX statistics_rank ON statistics(name, version, value DESC, reached_us, account_id);
       CREATE TABLE statistic_counts(
         name TEXT NOT NULL, version INTEGER NOT NULL, value BIGINT NOT NULL, accounts BIGINT NOT NULL,
         PRIMARY KEY(name, version, value));
       CREATE TABLE user_data(
         account_id BIGINT NOT NULL REFERENCES accounts(id), key TEXT NOT NULL, value TEXT NOT NULL,
         updated_ms BIGINT NOT NULL, PRIMARY KEY(account_id, key));)",
    // 2: a player's own statistics without a scan of the board.
    R"(CREATE INDEX statistics_account ON statistics(account_id, name);)",
    // 3: a player's statistic updates in one round trip. The account row is locked first, so
    // one player's updates go one after the other (also a first post, with no row to lock yet);
    // count rows are touched in ascending value order, so two writers never wait in a circle.
    R"(CREATE FUNCTION valdrune_update_statistics(p_account BIGINT, p_names TEXT[], p_values BIGINT[],
                                                p_max BOOLEAN[], p_reached BIGINT)
       RETURNS TABLE(stat_name TEXT, stat_value BIGINT, stat_version INTEGER) AS $fn$
       DECLARE
         v_version INTEGER;
         v_old BIGINT;
         v_new BIGINT;
       BEGIN
         PERFORM 1 FROM accounts WHERE id = p_account FOR UPDATE;
         FOR i IN 1 .. COALESCE(array_length(p_names, 1), 0) LOOP
           SELECT version INTO v_version FROM statistic_versions WHERE name = p_names[i];
           v_version := COALESCE(v_version, 0);
           SELECT value INTO v_old FROM statistics
             WHERE name = p_names[i] AND version = v_version AND account_id = p_account;
           v_new := p_values[i];
           IF v_old IS NOT NULL AND p_max[i] AND v_old > v_new THEN v_new := v_old; END IF;
           IF v_old IS NULL OR v_old <> v_new THEN
             INSERT INTO statistics(name, version, account_id, value, reached_us)
               VALUES (p_names[i], v_version, p_account, v_new, p_reached + i)
               ON CONFLICT (name, version, account_id)
               DO UPDATE SET value = EXCLUDED.value, reached_us = EXCLUDED.reached_us;
             IF v_old IS NOT NULL AND v_old < v_new THEN
               UPDATE statistic_counts SET accounts = accounts - 1
                 WHERE name = p_names[i] AND version = v_version AND value = v_old;
             END IF;
             INSERT INTO statistic_counts(name, version, value, accounts) VALUES (p_names[i], v_version, v_new, 1)
               ON CONFLICT (name, version, value) DO UPDATE SET accounts = statistic_counts.accounts + 1;
             IF v_old IS NOT NULL AND v_old > v_new THEN
               UPDATE statistic_counts SET accounts = accounts - 1
                 WHERE name = p_names[i] AND version = v_version AND value = v_old;
             END IF;
           END IF;
           stat_name := p_names[i];
           stat_value := v_new;
           stat_version := v_version;
           RETURN NEXT;
         END LOOP;
       END;
       $fn$ LANGUAGE plpgsql;)",
    // 4: values nobody holds any more leave the counts, so pages do not step over them.
    R"(CREATE OR REPLACE FUNCTION valdrune_update_statistics(p_account BIGINT, p_names TEXT[], p_values BIGINT[],
                                                p_max BOOLEAN[], p_reached BIGINT)
       RETURNS TABLE(stat_name TEXT, stat_value BIGINT, stat_version INTEGER) AS $fn$
       DECLARE
         v_version INTEGER;
         v_old BIGINT;
         v_new BIGINT;
       BEGIN
         PERFORM 1 FROM accounts WHERE id = p_account FOR UPDATE;
         FOR i IN 1 .. COALESCE(array_length(p_names, 1), 0) LOOP
           SELECT version INTO v_version FROM statistic_versions WHERE name = p_names[i];
           v_version := COALESCE(v_version, 0);
           SELECT value INTO v_old FROM statistics
             WHERE name = p_names[i] AND version = v_version AND account_id = p_account;
           v_new := p_values[i];
           IF v_old IS NOT NULL AND p_max[i] AND v_old > v_new THEN v_new := v_old; END IF;
           IF v_old IS NULL OR v_old <> v_new THEN
             INSERT INTO statistics(name, version, account_id, value, reached_us)
               VALUES (p_names[i], v_version, p_account, v_new, p_reached + i)
               ON CONFLICT (name, version, account_id)
               DO UPDATE SET value = EXCLUDED.value, reached_us = EXCLUDED.reached_us;
             IF v_old IS NOT NULL AND v_old < v_new THEN
               UPDATE statistic_counts SET accounts = accounts - 1
                 WHERE name = p_names[i] AND version = v_version AND value = v_old;
               DELETE FROM statistic_counts
                 WHERE name = p_names[i] AND version = v_version AND value = v_old AND accounts <= 0;
             END IF;
             INSERT INTO statistic_counts(name, version, value, accounts) VALUES (p_names[i], v_version, v_new, 1)
               ON CONFLICT (name, version, value) DO UPDATE SET accounts = statistic_counts.accounts + 1;
             IF v_old IS NOT NULL AND v_old > v_new THEN
               UPDATE statistic_counts SET accounts = accounts - 1
                 WHERE name = p_names[i] AND version = v_version AND value = v_old;
               DELETE FROM statistic_counts
                 WHERE name = p_names[i] AND version = v_version AND value = v_old AND accounts <= 0;
             END IF;
           END IF;
           stat_name := p_names[i];
           stat_value := v_new;
           stat_version := v_version;
           RETURN NEXT;
         END LOOP;
       END;
       $fn$ LANGUAGE plpgsql;
       DELETE FROM statistic_counts WHERE accounts <= 0;)",
    // 5: no shared count rows, so writers that share a value no longer wait for each other; each
    // changed value gets a number from one sequence, the order in which the rank engine applies
    // a player's writes; the rank engine's keys are kept apart per database by a random name.
    R"(DROP FUNCTION valdrune_update_statistics(BIGINT, TEXT[], BIGINT[], BOOLEAN[], BIGINT);
       DROP TABLE statistic_counts;
       CREATE SEQUENCE statistic_seq;
       ALTER TABLE statistics ADD COLUMN seq BIGINT NOT NULL DEFAULT 0;
       CREATE TABLE rank_namespace(name TEXT NOT NULL);
       INSERT INTO rank_namespace VALUES (md5(random()::text || clock_timestamp()::text));
       CREATE FUNCTION valdrune_update_statistics(p_account BIGINT, p_names TEXT[], p_values BIGINT[],
                                                p_max BOOLEAN[], p_reached BIGINT)
       RETURNS TABLE(stat_name TEXT, stat_value BIGINT, stat_version INTEGER, stat_reached BIGINT,
                     stat_seq BIGINT) AS $fn$
       DECLARE
         v_version INTEGER;
         v_old BIGINT;
         v_new BIGINT;
       BEGIN
         PERFORM 1 FROM accounts WHERE id = p_account FOR UPDATE;
         FOR i IN 1 .. COALESCE(array_length(p_names, 1), 0) LOOP
           SELECT version INTO v_version FROM statistic_versions WHERE name = p_names[i];
           v_version := COALESCE(v_version, 0);
           SELECT value INTO v_old FROM statistics
             WHERE name = p_names[i] AND version = v_version AND account_id = p_account;
           v_new := p_values[i];
           IF v_old IS NOT NULL AND p_max[i] AND v_old > v_new THEN v_new := v_old; END IF;
           stat_name := p_names[i];
           stat_value := v_new;
           stat_version := v_version;
           stat_reached := NULL;
           stat_seq := NULL;
           IF v_old IS NULL OR v_old <> v_new THEN
             stat_reached := p_reached + i;
             stat_seq := nextval('statistic_seq');
             INSERT INTO statistics(name, version, account_id, value, reached_us, seq)
               VALUES (p_names[i], v_version, p_account, v_new, stat_reached, stat_seq)
               ON CONFLICT (name, version, account_id)
               DO UPDATE SET value = EXCLUDED.value, reached_us = EXCLUDED.reached_us, seq = EXCLUDED.seq;
           END IF;
           RETURN NEXT;
         END LOOP;
       END;
       $fn$ LANGUAGE plpgsql;)",
    // 6: the writes of many players in one transaction and one round trip. Players come in
    // ascending account order, so two batches never wait for each other in a circle.
    R"(CREATE FUNCTION valdrune_update_statistics_batch(p_accounts BIGINT[], p_names TEXT[], p_values BIGINT[],
                                                      p_max BOOLEAN[], p_reached BIGINT[])
       RETURNS TABLE(stat_index INTEGER, stat_value BIGINT, stat_version INTEGER, stat_reached BIGINT,
                     stat_seq BIGINT) AS $fn$
       DECLARE
         v_version INTEGER;
         v_old BIGINT;
         v_new BIGINT;
       BEGIN
         FOR i IN 1 .. COALESCE(array_length(p_names, 1), 0) LOOP
           IF i = 1 OR p_accounts[i] <> p_accounts[i - 1] THEN
             PERFORM 1 FROM accounts WHERE id = p_accounts[i] FOR UPDATE;
           END IF;
           SELECT version INTO v_version FROM statistic_versions WHERE name = p_names[i];
           v_version := COALESCE(v_version, 0);
           SELECT value INTO v_old FROM statistics
             WHERE name = p_names[i] AND version = v_version AND account_id = p_accounts[i];
           v_new := p_values[i];
           IF v_old IS NOT NULL AND p_max[i] AND v_old > v_new THEN v_new := v_old; END IF;
           stat_index := i;
           stat_value := v_new;
           stat_version := v_version;
           stat_reached := NULL;
           stat_seq := NULL;
           IF v_old IS NULL OR v_old <> v_new THEN
             stat_reached := p_reached[i];
             stat_seq := nextval('statistic_seq');
             INSERT INTO statistics(name, version, account_id, value, reached_us, seq)
               VALUES (p_names[i], v_version, p_accounts[i], v_new, stat_reached, stat_seq)
               ON CONFLICT (name, version, account_id)
               DO UPDATE SET value = EXCLUDED.value, reached_us = EXCLUDED.reached_us, seq = EXCLUDED.seq;
           END IF;
           RETURN NEXT;
         END LOOP;
       END;
       $fn$ LANGUAGE plpgsql;)",
    // 7: the operator's bans.
    R"(CREATE TABLE bans(account_id BIGINT PRIMARY KEY REFERENCES accounts(id), since_ms BIGINT NOT NULL);)",
};
// Migrate indexes the array up to kSchemaVersion - 1, so a mismatch would read past its end or
// leave the last step out.
static_assert(sizeof kMigrations / sizeof *kMigrations == kSchemaVersion);

// The statements of the request path, prepared once per connection.
const std::pair<const char*, const char*> kStatements[] = {
    {"login_find",
     "SELECT a.id, a.playfab_id, a.created_ms, COALESCE(a.display_name, '') FROM identities i "
     "JOIN accounts a ON a.id = i.account_id WHERE i.kind = $1 AND i.key_hash = $2"},
    {"session_find",
     "SELECT a.id, a.playfab_id, a.created_ms, COALESCE(a.display_name, ''), s.expires_ms FROM sessions s "
     "JOIN accounts a ON a.id = s.account_id WHERE s.ticket_hash = $1"},
    {"version", "SELECT version FROM statistic_versions WHERE name = $1"},
    {"update_stats_batch",
     "SELECT stat_index, stat_value, stat_version, stat_reached, stat_seq FROM "
     "valdrune_update_statistics_batch($1::bigint[], $2::text[], $3::bigint[], $4::boolean[], $5::bigint[])"},
    {"names", "SELECT id, playfab_id, COALESCE(display_name, '') FROM accounts WHERE id = ANY($1::bigint[])"},
    {"my_stat",
     "SELECT value, reached_us FROM statistics WHERE name = $1 AND version = $2 AND account_id = $3"},
    // Without the rank engine: read along the rank index (cost grows with the position).
    {"page_scan",
     "SELECT s.value, a.playfab_id, COALESCE(a.display_name, '') FROM statistics s "
     "JOIN accounts a ON a.id = s.account_id WHERE s.name = $1 AND s.version = $2 "
     "ORDER BY s.value DESC, s.reached_us, s.account_id LIMIT $3 OFFSET $4"},
    {"rank_scan",
     "SELECT COUNT(*) FROM statistics WHERE name = $1 AND version = $2 AND (value > $3 OR (value = $3 AND "
     "(reached_us < $4 OR (reached_us = $4 AND account_id < $5))))"},
    {"board_chunk",
     "SELECT account_id, value, reached_us, seq FROM statistics WHERE name = $1 AND version = $2 "
     "AND account_id > $3 ORDER BY account_id LIMIT $4"},
};

// Returns the error for the caller to throw. Methods that raise a StoreError of their own catch
// that type first and rethrow it, which keeps this prefix off their message.
StoreError Failure(const std::exception& e) { return StoreError(std::string("PostgreSQL: ") + e.what()); }

// Reads by position: id, playfab_id, created_ms, display name. A query whose rows come here must
// start with these four and wrap the name in COALESCE, because converting NULL to std::string
// throws. Further columns are left to the caller, and sessionExpiresMs stays 0.
AccountRef RowAccount(const pqxx::row& r) {
    return AccountRef{r[0].as<int64_t>(), r[1].as<std::string>(), r[2].as<int64_t>(), r[3].as<std::string>()};
}

int VersionOf(pqxx::transaction_base& tx, const std::string& statistic) {
    const pqxx::result r = tx.exec_prepared("version", statistic);
    return r.empty() ? 0 : r[0][0].as<int>();
}

}  // namespace

// One database session. Prepared statements belong to the session that made them, so the flag sits
// beside the connection and not on the store.
struct PostgresPlayerStore::Connection {
    explicit Connection(const std::string& url) : c(url) {}
    pqxx::connection c;
    bool prepared = false;  // the request path's statements exist on it
};

// A pooled connection, handed back when the scope ends (dropped when it broke).
class PostgresPlayerStore::Lease {
public:
    // Waits until a connection is idle or there is room to open one; created_ counts idle and
    // leased connections together. Take one lease per method: with a pool of 1, a thread asking
    // for a second while holding the first would wait forever.
    explicit Lease(PostgresPlayerStore& store) : store_(store) {
        std::unique_lock lock(store_.mutex_);
        store_.available_.wait(lock,
                               [&] { return !store_.idle_.empty() || store_.created_ < store_.poolSize_; });
        if (!store_.idle_.empty()) {
            conn_ = std::move(store_.idle_.back());
            store_.idle_.pop_back();
            return;
        }
        // The place is claimed before the lock is released, so two threads cannot both take the
        // last one. Connecting can be slow and runs unlocked, so other threads can return
        // connections meanwhile.
        ++store_.created_;
        lock.unlock();
        try {
            conn_ = store_.Connect();
        } catch (...) {
            // C++ runs no destructor for an object whose constructor threw, so the claimed place
            // is given back here and a waiting thread is woken to try for it.
            std::lock_guard again(store_.mutex_);
            --store_.created_;
            store_.available_.notify_one();
            throw;
        }
    }
    // Methods declare the lease before the transaction, and locals are destroyed in reverse order,
    // so the transaction has ended by the time the connection goes back. A closed connection is
    // dropped and created_ lowered, which makes room for a fresh one; either way one waiter can go
    // on.
    ~Lease() {
        std::lock_guard lock(store_.mutex_);
        if (conn_ && conn_->c.is_open()) store_.idle_.push_back(std::move(conn_));
        else --store_.created_;
        store_.available_.notify_one();
    }
    // Used as the argument when a transaction is opened, so preparing happens before that
    // transaction starts. Until the schema is ready the connection comes without named statements:
    // plain SQL works on it, exec_prepared does not. A connection opened before Migrate gets its
    // statements at its first use afterwards.
    pqxx::connection& operator*() {
        // The statements are prepared once the schema they name exists.
        if (!conn_->prepared && store_.SchemaReady()) {
            for (const auto& [name, sql] : kStatements) conn_->c.prepare(name, sql);
            conn_->prepared = true;
        }
        return conn_->c;
    }

private:
    PostgresPlayerStore& store_;
    std::unique_ptr<Connection> conn_;
};

PostgresPlayerStore::PostgresPlayerStore(const std::string& url, const std::string& ranksAddress)
    : url_(url), ranksAddress_(ranksAddress) {
    if (const char* pool = std::getenv("VALDRUNE_PG_POOL")) poolSize_ = std::max(1, std::atoi(pool));
    Lease first(*this);  // fails now, with a clear message, when the database is unreachable
    try {
        pqxx::nontransaction tx(*first);
        pqxx::result r = tx.exec("SELECT to_regclass('schema_version') IS NOT NULL");
        if (r[0][0].as<bool>()) {
            pqxx::result v = tx.exec("SELECT version FROM schema_version");
            std::lock_guard lock(mutex_);
            migrated_ = !v.empty() && v[0][0].as<int>() == kSchemaVersion;
        }
    } catch (const std::exception& e) {
        throw Failure(e);
    }
}

// Takes the pool's mutex because Migrate can set the flag while other threads are dereferencing
// their leases.
bool PostgresPlayerStore::SchemaReady() {
    std::lock_guard lock(mutex_);
    return migrated_;
}

PostgresPlayerStore::~PostgresPlayerStore() {
    ranks_.reset();  // its rebuilds read through this store's connections
}

void PostgresPlayerStore::StartRanks() {
    std::string prefix;
    {
        Lease lease(*this);
        pqxx::nontransaction tx(*lease);
        pqxx::result r = tx.exec("SELECT name FROM rank_namespace");
        if (r.empty()) throw StoreError("PostgreSQL: the rank engine's name for this database is missing");
        prefix = "vd:" + r[0][0].as<std::string>();
    }
    ranks_ = std::make_unique<RedisRanks>(ranksAddress_, prefix);
    ranks_->SetBoardReader(
        [this](const std::string& statistic, int version,
               const std::function<void(const std::vector<RankEntry>&)>& chunk) {
            Lease lease(*this);
            int64_t after = 0;
            for (;;) {
                std::vector<RankEntry> rows;
                {
                    pqxx::nontransaction tx(*lease);
                    for (const auto& row : tx.exec_prepared("board_chunk", statistic, version, after, 50000))
                        rows.push_back({{row[1].as<int64_t>(), row[2].as<int64_t>(), row[0].as<int64_t>()},
                                        row[3].as<int64_t>()});
                }
                if (rows.empty()) return;
                after = rows.back().key.accountId;
                chunk(rows);
            }
        },
        [this](const std::string& statistic, int version) {
            Lease lease(*this);
            pqxx::nontransaction tx(*lease);
            return tx
                .exec_params("SELECT 1 FROM statistics WHERE name = $1 AND version = $2 OFFSET 20000 LIMIT 1",
                             statistic, version)
                .empty();
        });
    // The current boards are made complete now, so the first players to look get them from Redis.
    std::vector<std::pair<std::string, int>> current;
    {
        Lease lease(*this);
        pqxx::nontransaction tx(*lease);
        for (const auto& row : tx.exec("SELECT n.name, COALESCE(v.version, 0) FROM "
                                       "(SELECT DISTINCT name FROM statistics) n "
                                       "LEFT JOIN statistic_versions v ON v.name = n.name"))
            current.emplace_back(row[0].as<std::string>(), row[1].as<int>());
    }
    for (const auto& [name, version] : current)
        if (!ranks_->Page(name, version, 0, 1)) ranks_->Rebuild(name, version);
}

// Lease calls this without holding the mutex, so it reads url_ and touches none of the pool's
// counters or lists.
std::unique_ptr<PostgresPlayerStore::Connection> PostgresPlayerStore::Connect() {
    std::unique_ptr<Connection> c;
    try {
        c = std::make_unique<Connection>(url_);
    } catch (const std::exception& e) {
        // libpq's message names host and port but never the password.
        throw StoreError(std::string("cannot connect to the PostgreSQL store: ") + e.what());
    }
    return c;
}

int PostgresPlayerStore::Migrate() {
    try {
        {
            Lease lease(*this);
            pqxx::work tx(*lease);
            tx.exec("SELECT pg_advisory_xact_lock(" + std::to_string(kMigrationLock) + ")");
            tx.exec("CREATE TABLE IF NOT EXISTS schema_version(version INTEGER NOT NULL)");
            pqxx::result r = tx.exec("SELECT version FROM schema_version");
            int version = r.empty() ? 0 : r[0][0].as<int>();
            if (version > kSchemaVersion)
                throw StoreError("the PostgreSQL store has schema version " + std::to_string(version) +
                                 ", newer than this server knows (" + std::to_string(kSchemaVersion) + ")");
            for (; version < kSchemaVersion; ++version) tx.exec(kMigrations[version]);
            tx.exec("DELETE FROM schema_version");
            tx.exec("INSERT INTO schema_version VALUES (" + std::to_string(kSchemaVersion) + ")");
            tx.commit();
        }
        {
            std::lock_guard lock(mutex_);
            migrated_ = true;
        }
        if (!ranksAddress_.empty() && !ranks_) StartRanks();
    } catch (const StoreError&) {
        throw;
    } catch (const std::exception& e) {
        throw Failure(e);
    }
    return kSchemaVersion;
}

// Looks the identity up first and creates an account only when it is missing and `create` is set;
// without `create` a miss is nullopt. The account and its identity commit together, so a lost race
// leaves no account without an identity behind.
std::optional<LoginOutcome> PostgresPlayerStore::Login(const std::string& kind, const std::string& keyHash,
                                                       bool create, int64_t nowMs) {
    try {
        Lease lease(*this);
        for (int attempt = 0; attempt < 5; ++attempt) {
            // A failed statement aborts its whole PostgreSQL transaction, so each attempt needs a
            // new one. The new one also sees what another process has committed since.
            pqxx::work tx(*lease);
            pqxx::result found = tx.exec_prepared("login_find", kind, keyHash);
            // Nothing was written, so leaving without a commit loses nothing; the transaction's
            // destructor rolls back.
            if (!found.empty()) return LoginOutcome{RowAccount(found[0]), false};
            if (!create) return std::nullopt;
            try {
                const std::string id = NewPlayFabId();
                pqxx::result made = tx.exec_params(
                    "INSERT INTO accounts(playfab_id, created_ms) VALUES ($1, $2) RETURNING id", id, nowMs);
                const int64_t accountId = made[0][0].as<int64_t>();
                // If two servers both miss the same identity, the later insert fails here and its
                // account row is rolled back with it. The next attempt finds the other server's
                // account and reports newlyCreated as false.
                tx.exec_params("INSERT INTO identities(kind, key_hash, account_id) VALUES ($1, $2, $3)", kind,
                               keyHash, accountId);
                tx.commit();
                // Built from the values just written, without a second read. A new account has no
                // display name yet, hence the empty string.
                return LoginOutcome{AccountRef{accountId, id, nowMs, ""}, true};
            } catch (const pqxx::unique_violation&) {
                // Another process created this identity's account at the same moment (or the
                // random identifier clashed): look again.
            }
        }
        // Reached after five attempts that each ended in a unique violation.
        throw StoreError("PostgreSQL: could not create the account");
    } catch (const StoreError&) {
        throw;
    } catch (const std::exception& e) {
        throw Failure(e);
    }
}

bool PostgresPlayerStore::MoveIdentity(const std::string& kind, const std::string& fromHash,
                                       const std::string& toHash) {
    try {
        Lease lease(*this);
        pqxx::work tx(*lease);
        pqxx::result moved = tx.exec_params(
            "UPDATE identities SET key_hash = $3 WHERE kind = $1 AND key_hash = $2 AND NOT EXISTS "
            "(SELECT 1 FROM identities WHERE kind = $1 AND key_hash = $3)",
            kind, fromHash, toHash);
        tx.commit();
        return moved.affected_rows() == 1;
    } catch (const pqxx::unique_violation&) {
        return false;  // another process linked `toHash` at the same moment
    } catch (const std::exception& e) {
        throw Failure(e);
    }
}

void PostgresPlayerStore::AddSession(const std::string& ticketHash, int64_t accountId, int64_t expiresMs) {
    try {
        Lease lease(*this);
        pqxx::work tx(*lease);
        // Each new session also clears away up to 8 old ones, which spreads the cleanup over
        // logins and keeps its cost small. The cutoff is two days before the new expiry: for a
        // session that lasts one day, that is one day ago. Callers must keep session lifetimes
        // within two days, or the cutoff would pass the present and reach sessions still in use.
        tx.exec_params(
            "DELETE FROM sessions WHERE ticket_hash IN "
            "(SELECT ticket_hash FROM sessions WHERE expires_ms < $1 LIMIT 8)",
            expiresMs - 2 * 24 * 3600 * 1000LL);
        // Adding a ticket hash that is already stored rebinds it to the given account and expiry
        // and does not fail.
        tx.exec_params(
            "INSERT INTO sessions(ticket_hash, account_id, expires_ms) VALUES ($1, $2, $3) "
            "ON CONFLICT (ticket_hash) DO UPDATE SET account_id = EXCLUDED.account_id, "
            "expires_ms = EXCLUDED.expires_ms",
            ticketHash, accountId, expiresMs);
        tx.commit();
    } catch (const std::exception& e) {
        throw Failure(e);
    }
}

std::optional<AccountRef> PostgresPlayerStore::SessionAccount(const std::string& ticketHash, int64_t nowMs) {
    try {
        Lease lease(*this);
        pqxx::nontransaction tx(*lease);
        pqxx::result r = tx.exec_prepared("session_find", ticketHash);
        // The expiry moment itself is outside the session: with expires_ms 5000, a request at 4999
        // is accepted and one at 5000 is not. An unknown ticket and an expired one give the same
        // answer, and the expired row stays for AddSession to clear.
        if (r.empty() || r[0][4].as<int64_t>() <= nowMs) return std::nullopt;
        AccountRef account = RowAccount(r[0]);
        account.sessionExpiresMs = r[0][4].as<int64_t>();
        return account;
    } catch (const std::exception& e) {
        throw Failure(e);
    }
}

// The identifier is compared exactly, so it must come in the upper-case form it was stored in.
// sessionExpiresMs stays 0, since no session is involved.
std::optional<AccountRef> PostgresPlayerStore::FindAccount(const std::string& playFabId) {
    try {
        Lease lease(*this);
        pqxx::nontransaction tx(*lease);
        pqxx::result r = tx.exec_params(
            "SELECT id, playfab_id, created_ms, COALESCE(display_name, '') FROM accounts WHERE playfab_id = "
            "$1",
            playFabId);
        if (r.empty()) return std::nullopt;
        return RowAccount(r[0]);
    } catch (const std::exception& e) {
        throw Failure(e);
    }
}

void PostgresPlayerStore::SetBanned(int64_t accountId, bool banned, int64_t nowMs) {
    try {
        Lease lease(*this);
        pqxx::work tx(*lease);
        if (banned)
            tx.exec_params("INSERT INTO bans(account_id, since_ms) VALUES ($1, $2) ON CONFLICT DO NOTHING",
                           accountId, nowMs);
        else tx.exec_params("DELETE FROM bans WHERE account_id = $1", accountId);
        tx.commit();
    } catch (const std::exception& e) {
        throw Failure(e);
    }
}

std::vector<int64_t> PostgresPlayerStore::BannedAccounts() {
    try {
        Lease lease(*this);
        pqxx::nontransaction tx(*lease);
        std::vector<int64_t> ids;
        for (const auto& row : tx.exec("SELECT account_id FROM bans ORDER BY account_id"))
            ids.push_back(row[0].as<int64_t>());
        return ids;
    } catch (const std::exception& e) {
        throw Failure(e);
    }
}

std::vector<AccountRef> PostgresPlayerStore::FindAccountsByName(const std::string& nameKeyPrefix, int limit) {
    try {
        Lease lease(*this);
        pqxx::nontransaction tx(*lease);
        // A range on the unique name index instead of LIKE, so no character of the prefix is a
        // pattern; names are compared bytewise (COLLATE "C").
        std::vector<AccountRef> out;
        for (const auto& row :
             tx.exec_params("SELECT id, playfab_id, created_ms, COALESCE(display_name, '') FROM accounts "
                            "WHERE name_key COLLATE \"C\" >= $1 AND left(name_key, length($1)) = $1 "
                            "ORDER BY name_key COLLATE \"C\" LIMIT $2",
                            nameKeyPrefix, limit))
            out.push_back(RowAccount(row));
        return out;
    } catch (const std::exception& e) {
        throw Failure(e);
    }
}

NameOutcome PostgresPlayerStore::SetDisplayName(int64_t accountId, const std::string& name,
                                                const std::string& nameKey) {
    try {
        Lease lease(*this);
        pqxx::work tx(*lease);
        try {
            // Uniqueness rests on the constraint on name_key, not on a look-up beforehand, so two
            // players asking for one name at once cannot both get it. A player who changes only
            // the letter case keeps the same key and does not collide with their own row.
            tx.exec_params("UPDATE accounts SET display_name = $1, name_key = $2 WHERE id = $3", name,
                           nameKey, accountId);
        } catch (const pqxx::unique_violation&) {
            // Returning without a commit rolls the failed transaction back, so the old name stays.
            return NameOutcome::Taken;
        }
        tx.commit();
        return NameOutcome::Set;
    } catch (const std::exception& e) {
        throw Failure(e);
    }
}

namespace {
// A PostgreSQL array literal of texts; each element quoted.
std::string TextArray(const std::vector<std::string>& items) {
    std::string out = "{";
    for (size_t i = 0; i < items.size(); ++i) {
        out += i ? ",\"" : "\"";
        for (char c : items[i]) {
            if (c == '"' || c == '\\') out += '\\';
            out += c;
        }
        out += '"';
    }
    return out + "}";
}
}  // namespace

struct PostgresPlayerStore::WriteJob {
    int64_t accountId = 0;
    const std::vector<StatisticChange>* changes = nullptr;
    std::vector<int64_t> reached;     // when each change arrived
    std::vector<StatisticValue> out;  // in the order of `changes`
    std::exception_ptr error;
    bool done = false;  // read and written under the shard's run mutex
};

std::vector<StatisticValue> PostgresPlayerStore::UpdateStatistics(int64_t accountId,
                                                                  const std::vector<StatisticChange>& changes,
                                                                  int64_t nowMs) {
    (void)nowMs;
    auto job = std::make_shared<WriteJob>();
    job->accountId = accountId;
    job->changes = &changes;
    for (size_t i = 0; i < changes.size(); ++i) job->reached.push_back(NextReachStamp());
    // One player's writes always go through one shard, so they are applied in the order they came.
    WriteShard& shard = shards_[static_cast<uint64_t>(accountId) % shards_.size()];
    {
        std::lock_guard queue(shard.queueMutex);
        shard.queue.push_back(job);
    }
    // Whoever runs the shard next sends every write queued there in one transaction: a write that
    // waited usually finds itself done already.
    std::lock_guard run(shard.run);
    while (!job->done) {
        std::vector<std::shared_ptr<WriteJob>> batch;
        {
            std::lock_guard queue(shard.queueMutex);
            const size_t take = std::min(shard.queue.size(), kMaxBatch);
            batch.assign(shard.queue.begin(), shard.queue.begin() + static_cast<std::ptrdiff_t>(take));
            shard.queue.erase(shard.queue.begin(), shard.queue.begin() + static_cast<std::ptrdiff_t>(take));
        }
        RunWriteBatch(batch);
    }
    if (job->error) std::rethrow_exception(job->error);
    return job->out;
}

void PostgresPlayerStore::RunWriteBatch(const std::vector<std::shared_ptr<WriteJob>>& batch) {
    // Every change of the batch, players in ascending order (a player's own in the order they came).
    std::vector<std::pair<size_t, size_t>> order;  // job, change
    for (size_t j = 0; j < batch.size(); ++j)
        for (size_t c = 0; c < batch[j]->changes->size(); ++c) order.emplace_back(j, c);
    std::stable_sort(order.begin(), order.end(), [&](const auto& a, const auto& b) {
        return batch[a.first]->accountId < batch[b.first]->accountId;
    });
    std::vector<std::string> names;
    std::string accounts = "{", values = "{", maxes = "{", reached = "{";
    for (size_t i = 0; i < order.size(); ++i) {
        const WriteJob& job = *batch[order[i].first];
        const StatisticChange& change = (*job.changes)[order[i].second];
        const char* sep = i ? "," : "";
        names.push_back(change.name);
        accounts += sep + std::to_string(job.accountId);
        values += sep + std::to_string(change.value);
        maxes += std::string(sep) + (change.kind == StatisticKind::Max ? "t" : "f");
        reached += sep + std::to_string(job.reached[order[i].second]);
    }
    for (std::string* a : {&accounts, &values, &maxes, &reached}) *a += "}";
    pqxx::result r;
    try {
        Lease lease(*this);
        for (int attempt = 0;; ++attempt) {
            try {
                // One statement, so one transaction of its own.
                pqxx::nontransaction tx(*lease);
                r = tx.exec_prepared("update_stats_batch", accounts, TextArray(names), values, maxes,
                                     reached);
                break;
            } catch (const pqxx::deadlock_detected&) {
                if (attempt >= 3) throw;
            }
        }
    } catch (const std::exception& e) {
        if (batch.size() > 1) {
            // Nothing of the batch was written: each write alone, so one failing leaves the others whole.
            for (const auto& job : batch) RunWriteBatch({job});
            return;
        }
        batch[0]->error = std::make_exception_ptr(Failure(e));
        batch[0]->done = true;
        return;
    }
    std::map<std::pair<std::string, int>, std::vector<RankEntry>> moved;
    try {
        for (const auto& job : batch) job->out.resize(job->changes->size());
        for (const auto& row : r) {
            const auto [j, c] = order.at(static_cast<size_t>(row[0].as<int>() - 1));
            WriteJob& job = *batch[j];
            job.out[c] = {(*job.changes)[c].name, row[1].as<int64_t>(), row[2].as<int>()};
            if (!row[4].is_null())
                moved[{job.out[c].name, job.out[c].version}].push_back(
                    {{job.out[c].value, row[3].as<int64_t>(), job.accountId}, row[4].as<int64_t>()});
        }
    } catch (const std::exception& e) {
        // Written, but the answer could not be read: the callers hear of a failure.
        for (const auto& job : batch) job->error = std::make_exception_ptr(Failure(e));
    }
    if (ranks_)
        for (const auto& [board, entries] : moved) ranks_->Apply(board.first, board.second, entries);
    for (const auto& job : batch) job->done = true;
}

std::vector<StatisticValue> PostgresPlayerStore::GetStatistics(int64_t accountId,
                                                               const std::vector<std::string>& names) {
    try {
        Lease lease(*this);
        pqxx::nontransaction tx(*lease);
        // The LEFT JOIN keeps statistics that have no version row, which are at version 0. Rows of
        // archived versions fail the comparison and drop out.
        pqxx::result r = tx.exec_params(
            "SELECT s.name, s.value, s.version FROM statistics s LEFT JOIN statistic_versions v ON v.name = "
            "s.name "
            "WHERE s.account_id = $1 AND s.version = COALESCE(v.version, 0) ORDER BY s.name",
            accountId);
        std::vector<StatisticValue> out;
        for (const auto& row : r) {
            StatisticValue v{row[0].as<std::string>(), row[1].as<int64_t>(), row[2].as<int>()};
            // The filter runs here on all the player's current rows. A requested name without a
            // value is simply absent, and the result is ordered by name, not by the order of the
            // request.
            if (names.empty() || std::find(names.begin(), names.end(), v.name) != names.end())
                out.push_back(v);
        }
        return out;
    } catch (const std::exception& e) {
        throw Failure(e);
    }
}

int PostgresPlayerStore::CurrentVersion(const std::string& statistic) {
    try {
        Lease lease(*this);
        // VersionOf takes a pqxx::work, so a full transaction is opened even for this read; ending
        // it without a commit changes nothing.
        pqxx::work tx(*lease);
        return VersionOf(tx, statistic);
    } catch (const std::exception& e) {
        throw Failure(e);
    }
}

std::vector<LeaderboardRow> PostgresPlayerStore::Leaderboard(const std::string& statistic,
                                                             std::optional<int> version, int64_t start,
                                                             int count) {
    std::vector<LeaderboardRow> rows;
    if (count <= 0 || start < 0) return rows;
    try {
        int ver = 0;
        if (version) {
            ver = *version;
        } else {
            Lease lease(*this);
            pqxx::nontransaction tx(*lease);
            ver = VersionOf(tx, statistic);
        }
        // No connection is held while the rank engine answers: a rebuild it starts needs some.
        const auto keys = ranks_ ? ranks_->Page(statistic, ver, start, count) : std::nullopt;
        Lease lease(*this);
        pqxx::nontransaction tx(*lease);
        if (keys) {
            std::string ids = "{";
            for (size_t i = 0; i < keys->size(); ++i)
                ids += (i ? "," : "") + std::to_string((*keys)[i].accountId);
            std::map<int64_t, std::pair<std::string, std::string>> names;
            for (const auto& row : tx.exec_prepared("names", ids + "}"))
                names[row[0].as<int64_t>()] = {row[1].as<std::string>(), row[2].as<std::string>()};
            int64_t position = start;
            for (const RankKey& key : *keys) {
                auto it = names.find(key.accountId);
                if (it != names.end())
                    rows.push_back({position, key.value, it->second.first, it->second.second});
                ++position;
            }
            return rows;
        }
        int64_t position = start;
        for (const auto& row : tx.exec_prepared("page_scan", statistic, ver, count, start))
            rows.push_back(
                {position++, row[0].as<int64_t>(), row[1].as<std::string>(), row[2].as<std::string>()});
        return rows;
    } catch (const std::exception& e) {
        throw Failure(e);
    }
}

std::optional<int64_t> PostgresPlayerStore::Rank(const std::string& statistic, int64_t accountId) {
    try {
        int ver = 0;
        RankKey key{0, 0, accountId};
        {
            Lease lease(*this);
            pqxx::nontransaction tx(*lease);
            ver = VersionOf(tx, statistic);
            pqxx::result me = tx.exec_prepared("my_stat", statistic, ver, accountId);
            if (me.empty()) return std::nullopt;
            key.value = me[0][0].as<int64_t>();
            key.reachedUs = me[0][1].as<int64_t>();
        }
        if (ranks_)
            if (auto position = ranks_->Position(statistic, ver, key)) return position;
        Lease lease(*this);
        pqxx::nontransaction tx(*lease);
        return tx.exec_prepared("rank_scan", statistic, ver, key.value, key.reachedUs, accountId)[0][0]
            .as<int64_t>();
    } catch (const std::exception& e) {
        throw Failure(e);
    }
}

// Only the version number moves: old rows and counts stay under the old number, and later updates
// read the new one and start from nothing. No score row is touched, so the cost does not grow with
// the board.
int PostgresPlayerStore::ResetStatistic(const std::string& statistic, int64_t nowMs,
                                        std::optional<int> expectedVersion) {
    try {
        Lease lease(*this);
        pqxx::work tx(*lease);
        // FOR UPDATE locks nothing when the row is missing, so a row at version 0 is put in first.
        // A statistic that was never reset therefore goes to version 1.
        tx.exec_params(
            "INSERT INTO statistic_versions(name, version, started_ms) VALUES ($1, 0, 0) "
            "ON CONFLICT (name) DO NOTHING",
            statistic);
        pqxx::result r =
            tx.exec_params("SELECT version FROM statistic_versions WHERE name = $1 FOR UPDATE", statistic);
        const int current = r[0][0].as<int>();
        // Say two servers both expect version 3. The first moves to 4; the second waits for the
        // row lock, reads 4 and returns 4 without a second reset. Leaving here also rolls back a
        // row inserted above.
        if (expectedVersion && *expectedVersion != current) return current;
        tx.exec_params("UPDATE statistic_versions SET version = $2, started_ms = $3 WHERE name = $1",
                       statistic, current + 1, nowMs);
        tx.commit();
        return current + 1;
    } catch (const std::exception& e) {
        throw Failure(e);
    }
}

int64_t PostgresPlayerStore::VersionStartedMs(const std::string& statistic) {
    try {
        Lease lease(*this);
        pqxx::nontransaction tx(*lease);
        pqxx::result r =
            tx.exec_params("SELECT started_ms FROM statistic_versions WHERE name = $1", statistic);
        // A missing row and a stored 0 both mean that no start was noted.
        return r.empty() ? 0 : r[0][0].as<int64_t>();
    } catch (const std::exception& e) {
        throw Failure(e);
    }
}

void PostgresPlayerStore::NoteVersionStart(const std::string& statistic, int64_t nowMs) {
    try {
        Lease lease(*this);
        pqxx::nontransaction tx(*lease);
        // One statement, so it needs no explicit transaction. The WHERE lets the first noted time
        // stand: after 5000 is stored, a later call with 9000 changes nothing. A start written by
        // ResetStatistic is kept in the same way.
        tx.exec_params(
            "INSERT INTO statistic_versions(name, version, started_ms) VALUES ($1, 0, $2) "
            "ON CONFLICT (name) DO UPDATE SET started_ms = EXCLUDED.started_ms "
            "WHERE statistic_versions.started_ms = 0",
            statistic, nowMs);
    } catch (const std::exception& e) {
        throw Failure(e);
    }
}

UserDataSnapshot PostgresPlayerStore::GetUserData(int64_t accountId, const std::vector<std::string>& keys) {
    try {
        Lease lease(*this);
        // Repeatable read gives both queries one snapshot. Without it, an update committed between
        // them would pair the old data version with new records.
        pqxx::transaction<pqxx::repeatable_read, pqxx::read_only> tx(*lease);
        UserDataSnapshot out;
        pqxx::result v = tx.exec_params("SELECT data_version FROM accounts WHERE id = $1", accountId);
        // For an unknown account the version stays 0, and there are no records to find.
        if (!v.empty()) out.dataVersion = v[0][0].as<int64_t>();
        pqxx::result r =
            tx.exec_params("SELECT key, value, updated_ms FROM user_data WHERE account_id = $1", accountId);
        for (const auto& row : r) {
            std::string key = row[0].as<std::string>();
            // An empty key list means all records. Requested keys that are not stored are left out
            // of the result.
            if (!keys.empty() && std::find(keys.begin(), keys.end(), key) == keys.end()) continue;
            out.records[key] = {row[1].as<std::string>(), row[2].as<int64_t>()};
        }
        return out;
    } catch (const std::exception& e) {
        throw Failure(e);
    }
}

// The version goes up by one per call, not per record, and also when `changes` is empty. All
// records and the new version commit together, so a failure on one key leaves the earlier ones
// unwritten too.
int64_t PostgresPlayerStore::UpdateUserData(int64_t accountId,
                                            const std::map<std::string, std::optional<std::string>>& changes,
                                            int64_t nowMs) {
    try {
        Lease lease(*this);
        pqxx::work tx(*lease);
        // The account row is locked first, so writes of one player are applied one after the other.
        pqxx::result v = tx.exec_params(
            "UPDATE accounts SET data_version = data_version + 1 WHERE id = $1 RETURNING data_version",
            accountId);
        // Checked before any record is written; the throw rolls the transaction back.
        if (v.empty()) throw StoreError("no such account");
        for (const auto& [key, value] : changes) {
            if (value)
                tx.exec_params(
                    "INSERT INTO user_data(account_id, key, value, updated_ms) VALUES ($1, $2, $3, $4) "
                    "ON CONFLICT (account_id, key) DO UPDATE SET value = EXCLUDED.value, "
                    "updated_ms = EXCLUDED.updated_ms",
                    accountId, key, *value, nowMs);
            else tx.exec_params("DELETE FROM user_data WHERE account_id = $1 AND key = $2", accountId, key);
        }
        tx.commit();
        return v[0][0].as<int64_t>();
    } catch (const StoreError&) {
        throw;
    } catch (const std::exception& e) {
        throw Failure(e);
    }
}

StoreStats PostgresPlayerStore::Stats() {
    try {
        Lease lease(*this);
        pqxx::nontransaction tx(*lease);
        StoreStats out;
        out.accounts = tx.exec("SELECT COUNT(*) FROM accounts")[0][0].as<int64_t>();
        out.sessions = tx.exec("SELECT COUNT(*) FROM sessions")[0][0].as<int64_t>();
        for (const auto& row : tx.exec("SELECT s.name, s.version, COUNT(*) FROM statistics s "
                                       "LEFT JOIN statistic_versions v ON v.name = s.name "
                                       "WHERE s.version = COALESCE(v.version, 0) GROUP BY s.name, s.version "
                                       "ORDER BY s.name"))
            out.statistics[row[0].as<std::string>()] = {row[1].as<int>(), row[2].as<int64_t>()};
        return out;
    } catch (const std::exception& e) {
        throw Failure(e);
    }
}

std::optional<nlohmann::json> PostgresPlayerStore::ExportPlayer(const std::string& playFabId) {
    try {
        Lease lease(*this);
        // All the queries below read one snapshot, so the export stays consistent while the player
        // keeps playing. An unknown identifier gives nullopt.
        pqxx::transaction<pqxx::repeatable_read, pqxx::read_only> tx(*lease);
        pqxx::result a = tx.exec_params(
            "SELECT id, playfab_id, created_ms, COALESCE(display_name, ''), data_version FROM accounts "
            "WHERE playfab_id = $1",
            playFabId);
        if (a.empty()) return std::nullopt;
        // RowAccount takes the first four columns; data_version is the fifth and is read by its
        // index below.
        const AccountRef account = RowAccount(a[0]);
        nlohmann::json out = {{"PlayFabId", account.playFabId},
                              {"Created", FormatUtcTime(account.createdMs)},
                              {"DisplayName", account.displayName},
                              {"DataVersion", a[0][4].as<int64_t>()},
                              {"LinkedIdentities", nlohmann::json::array()},
                              {"Statistics", nlohmann::json::array()},
                              {"Data", nlohmann::json::object()}};
        // Only the kind of each identity is exported, not its key hash.
        for (const auto& row :
             tx.exec_params("SELECT kind FROM identities WHERE account_id = $1 ORDER BY kind", account.id))
            out["LinkedIdentities"].push_back(row[0].as<std::string>());
        // There is no filter on the version, so archived results are exported beside the current
        // ones.
        for (const auto& row : tx.exec_params(
                 "SELECT name, version, value FROM statistics WHERE account_id = $1 ORDER BY name, version",
                 account.id))
            out["Statistics"].push_back({{"StatisticName", row[0].as<std::string>()},
                                         {"Version", row[1].as<int>()},
                                         {"Value", row[2].as<int64_t>()}});
        for (const auto& row :
             tx.exec_params("SELECT key, value, updated_ms FROM user_data WHERE account_id = $1 ORDER BY key",
                            account.id))
            out["Data"][row[0].as<std::string>()] = {{"Value", row[1].as<std::string>()},
                                                     {"LastUpdated", FormatUtcTime(row[2].as<int64_t>())}};
        return out;
    } catch (const std::exception& e) {
        throw Failure(e);
    }
}

void PostgresPlayerStore::Seed(const std::string& statistic, int64_t count, int64_t (*valueOf)(int64_t)) {
    try {
        Lease lease(*this);
        const int version = [&] {
            pqxx::work tx(*lease);
            return VersionOf(tx, statistic);
        }();
        const int64_t batch = 100000;
        for (int64_t from = 0; from < count; from += batch) {
            pqxx::work tx(*lease);
            const int64_t to = std::min(count, from + batch);
            // Accounts and their rows in set-based statements; the values come as one array.
            std::string values = "{";
            for (int64_t i = from; i < to; ++i) {
                const int64_t v = valueOf(i);
                values += (i == from ? "" : ",") + std::to_string(v);
            }
            values += "}";
            tx.exec_params(
                "WITH src AS (SELECT ($2::bigint + n - 1) AS i, value "
                "  FROM unnest($1::bigint[]) WITH ORDINALITY AS v(value, n)), "
                "made AS (INSERT INTO accounts(playfab_id, created_ms, display_name, name_key) "
                "  SELECT '5EED' || lpad(upper(to_hex(i)), 12, '0'), 0, 'Seed' || i || '|US', 'seed' || i || "
                "'|us' "
                "  FROM src RETURNING id, playfab_id) "
                "INSERT INTO statistics(name, version, account_id, value, reached_us) "
                "SELECT $3, $4, made.id, src.value, src.i FROM made "
                "JOIN src ON made.playfab_id = '5EED' || lpad(upper(to_hex(src.i)), 12, '0')",
                values, from, statistic, version);
            tx.commit();
        }
        if (ranks_) {
            ranks_->Invalidate(statistic, version);
            ranks_->Rebuild(statistic, version);
        }
    } catch (const std::exception& e) {
        throw Failure(e);
    }
}

namespace {
// This file is linked whole into the programs that serve PostgreSQL: from their start,
// OpenPlayerStore opens PostgreSQL addresses with this store.
const bool kOpenerSet = [] {
    SetPostgresStoreOpener(
        [](const std::string& address, const std::string& ranks) -> std::unique_ptr<PlayerStore> {
            return std::make_unique<PostgresPlayerStore>(address, ranks);
        });
    return true;
}();
}  // namespace

}  // namespace vd::server
