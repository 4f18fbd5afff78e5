#include "platform/PreferenceStoreSqlite.h"

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <limits>
#include <system_error>

#include "platform/Clock.h"
#include "platform/Log.h"

namespace vd {
namespace fs = std::filesystem;

namespace {
// Value kinds in the "kind" column.
constexpr int kKindInt = 0;
// Both numbers are stored in the rows, so changing them would make existing saves read as the
// wrong kind.
constexpr int kKindString = 1;

// `db` can be null: sqlite3_open_v2 gives no handle when it cannot allocate one.
std::string Message(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

// Only a file whose content is at fault is damaged. A file the game cannot open, read
// or lock (no permission, a folder in place of its journal, a full or failing disk) may
// hold a healthy save: it is reported and left as it is.
bool IsDamage(int code) {
    // Extended codes keep the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267, and 267
    // & 0xff is 11, which is SQLITE_CORRUPT.
    switch (code & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FORMAT:
        case SQLITE_SCHEMA: return true;
        default: return false;
    }
}

// Runs `sql`; a failure says why and leaves SQLite's code in `code`.
Status Exec(sqlite3* db, const char* sql, int* code = nullptr) {
    char* msg = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &msg);
    if (rc == SQLITE_OK) return Ok();
    // The text is taken before msg is freed; msg may be null, and then the connection's own
    // message serves.
    Status failed = Fail(msg ? msg : Message(db));
    if (code) *code = rc;
    sqlite3_free(msg);
    return failed;
}

// Reads the one-column, one-row answer of a pragma.
std::optional<std::string> PragmaText(sqlite3* db, const char* sql, int* code) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    std::optional<std::string> out;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            const unsigned char* t = sqlite3_column_text(st, 0);
            out = t ? reinterpret_cast<const char*>(t) : "";
            rc = SQLITE_OK;
        }
    }
    if (code) *code = rc;
    sqlite3_finalize(st);
    return out;
}
std::function<void()>& CommitListener() {
    static std::function<void()> listener;
    return listener;
}
void Committed() {
    if (CommitListener()) CommitListener()();
}
}  // namespace

void PreferenceStoreSqlite::SetCommitListener(std::function<void()> listener) {
    CommitListener() = std::move(listener);
}

// Takes ownership of `db`, even when it comes from a failed open; the destructor closes it.
PreferenceStoreSqlite::PreferenceStoreSqlite(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}

PreferenceStoreSqlite::~PreferenceStoreSqlite() {
    // Values still held get one last try. After a failed Open pending_ is empty, so no SQL runs on
    // that handle.
    if (!pending_.empty() && !FlushPending())
        Log::Warn("Preferences: " + std::to_string(pending_.size()) + " value(s) could not be written to " + path_ +
                  " before closing");
    // Statements go before the connection, because sqlite3_close refuses to close while any
    // remain. Finalizing a null statement does nothing, so a half-finished Prepare needs no
    // special case.
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    sqlite3_finalize(delete_);
    sqlite3_finalize(count_);
    sqlite3_close(db_);
}

Result<std::unique_ptr<PreferenceStoreSqlite>> PreferenceStoreSqlite::Open(const std::string& path, bool* damaged) {
    auto fail = [&](std::string what, int code) -> Result<std::unique_ptr<PreferenceStoreSqlite>> {
        if (damaged) *damaged = IsDamage(code);
        return Fail(std::move(what));
    };
    if (damaged) *damaged = false;

    std::error_code ec;
    const bool existed = fs::exists(path, ec);
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // SQLite usually returns a handle even when opening fails, and it must still be closed.
    // Handing it to the store first lets each early return below close it, after the error text
    // has been copied.
    std::unique_ptr<PreferenceStoreSqlite> store(new PreferenceStoreSqlite(db, path));
    if (rc != SQLITE_OK) {
        // A file that exists but cannot be opened is unreadable; a missing directory is not damage.
        return fail("cannot open: " + Message(db), existed ? rc : SQLITE_BUSY);
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 2000);

    int code = SQLITE_OK;
    // The first read of the file: a foreign or damaged file fails here.
    auto mode = PragmaText(db, "PRAGMA journal_mode=WAL", &code);
    if (!mode) return fail("cannot read: " + Message(db), code);
    // SQLITE_BUSY is passed as a code that IsDamage answers with false, so the file stays where it
    // is.
    if (*mode != "wal") return fail("cannot switch to the WAL journal (got '" + *mode + "')", SQLITE_BUSY);
    // In WAL mode NORMAL makes each commit durable against a crash of the process.
    if (Status s = Exec(db, "PRAGMA synchronous=NORMAL", &code); !s) return fail(s.error(), code);
    auto check = PragmaText(db, "PRAGMA quick_check", &code);
    if (!check) return fail("cannot check: " + Message(db), code);
    if (*check != "ok") return fail("integrity check failed: " + *check, SQLITE_CORRUPT);
    if (Status s = Exec(db,
                        "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                        "ival INTEGER, sval TEXT) WITHOUT ROWID",
                        &code);
        !s)
        return fail(s.error(), code);
    // CREATE TABLE IF NOT EXISTS accepts an existing prefs table whatever its columns are; a
    // missing column shows only when the statements are compiled. SQLITE_SCHEMA counts as damage,
    // so OpenOrRecover then moves the file aside.
    if (Status s = store->Prepare(); !s) return fail("unexpected layout: " + s.error(), SQLITE_SCHEMA);
    if (sqlite3_db_readonly(db, "main") == 1)
        Log::Info("Preferences: " + path +
                  " can only be read; changes of this run are kept in memory and will be lost");
    return store;
}

Status PreferenceStoreSqlite::Prepare() {
    // The upsert replaces the kind and both value columns, so a key that changes from integer to
    // string keeps no trace of its old value.
    const std::pair<const char*, sqlite3_stmt**> statements[] = {
        {"SELECT kind, ival, sval FROM prefs WHERE key = ?1", &select_},
        {"INSERT INTO prefs (key, kind, ival, sval) VALUES (?1, ?2, ?3, ?4) "
         "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, ival = excluded.ival, sval = "
         "excluded.sval",
         &upsert_},
        {"DELETE FROM prefs WHERE key = ?1", &delete_},
        {"SELECT count(*) FROM prefs", &count_},
    };
    // Each statement lands directly in its member, so those prepared before a failure are still
    // finalized by the destructor.
    for (const auto& [sql, st] : statements)
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, st, nullptr) != SQLITE_OK)
            return Fail(Message(db_));
    return Ok();
}

Result<std::string> PreferenceStoreSqlite::MoveAside(const std::string& path) {
    const DateTime now = Clock::RealNow();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.Year(), now.Month(), now.Day(), now.Hour(),
                  now.Minute(), now.Second());
    std::string target = path + ".damaged-" + stamp;
    std::error_code ec;
    // A rename can replace an existing file, so taken names are skipped: a second file with the
    // same stamp ends in "-2", a third in "-3". The name is rebuilt from `path` each time, so the
    // suffixes do not pile up.
    for (int n = 2; fs::exists(target, ec); ++n) target = path + ".damaged-" + stamp + "-" + std::to_string(n);
    fs::rename(path, target, ec);
    if (ec) return Fail("cannot rename '" + path + "' to '" + target + "': " + ec.message());
    // The journal companions belong to the damaged file; keep them beside it.
    for (const char* suffix : {"-wal", "-shm"}) {
        // A separate error code, because the main file has already moved and its new name is
        // returned whatever happens to the companions.
        std::error_code ec2;
        if (fs::exists(path + suffix, ec2)) fs::rename(path + suffix, target + suffix, ec2);
    }
    return target;
}

std::unique_ptr<PreferenceStoreSqlite> PreferenceStoreSqlite::OpenOrRecover(const std::string& path,
                                                                            std::string* movedTo) {
    bool damaged = false;
    auto opened = Open(path, &damaged);
    if (opened) return std::move(*opened);
    const std::string error = opened.error();
    if (!damaged) {
        Log::Warn("Preferences: cannot open " + path + ": " + error);
        return nullptr;
    }
    // The failed Open has already closed its connection, so this store no longer has the file open
    // when it is renamed.
    const Result<std::string> target = MoveAside(path);
    if (!target) {
        Log::Warn("Preferences: " + path + " is damaged (" + error + ") and could not be moved aside");
        return nullptr;
    }
    Log::Warn("Preferences: " + path + " is damaged (" + error + "); moved it to " + *target +
              " and started with default values");
    if (movedTo) *movedTo = *target;
    // The damage flag is not asked for this time: a second failure ends in null, so one call moves
    // at most one file aside.
    auto fresh = Open(path);
    if (!fresh) {
        Log::Warn("Preferences: cannot create a fresh store at " + path + ": " + fresh.error());
        return nullptr;
    }
    return std::move(*fresh);
}

// The reference points into pending_ or cache_, and a later write may change or clear that entry;
// the callers here use it at once.
const PreferenceStoreSqlite::Pending& PreferenceStoreSqlite::Lookup(const std::string& key) const {
    // pending_ comes first because it is newer: after a refused write, cache_ may still hold the
    // older value from the file.
    if (auto it = pending_.find(key); it != pending_.end()) return it->second;
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    // Starting from Deleted means that an absent row is remembered too, and the next read of that
    // key needs no query.
    Pending value = Deleted{};
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (sqlite3_step(select_) == SQLITE_ROW) {
        if (sqlite3_column_int(select_, 0) == kKindInt) {
            // Read as 64 bits so that the range check sees the real number; sqlite3_column_int
            // would turn 2147483648 into -2147483648.
            const sqlite3_int64 v = sqlite3_column_int64(select_, 1);
            // A value no 32-bit integer can hold was not written by the game: read it as absent.
            if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
                value = static_cast<int32_t>(v);
        } else {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(select_, 2));
            // The byte count preserves zero bytes inside the string. It is asked for after
            // sqlite3_column_text, so it counts the UTF-8 form.
            value = std::string(t ? t : "", static_cast<size_t>(sqlite3_column_bytes(select_, 2)));
        }
    }
    // SQLITE_STATIC made SQLite keep a pointer to the key instead of a copy, so the binding is
    // dropped before the key can go away.
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    return cache_.emplace(key, std::move(value)).first->second;
}

int32_t PreferenceStoreSqlite::GetInt(const std::string& key, int32_t defaultValue) const {
    const Pending& v = Lookup(key);
    if (const auto* i = std::get_if<int32_t>(&v)) return *i;
    return defaultValue;
}

std::string PreferenceStoreSqlite::GetString(const std::string& key, const std::string& defaultValue) const {
    const Pending& v = Lookup(key);
    if (const auto* t = std::get_if<std::string>(&v)) return *t;
    return defaultValue;
}

bool PreferenceStoreSqlite::HasKey(const std::string& key) const {
    return !std::holds_alternative<Deleted>(Lookup(key));
}

// Starts from the rows in the file and corrects for held writes. With 5 rows, a held delete of a
// stored key and a held new key give 5 - 1 + 1 = 5; a held overwrite changes nothing.
int PreferenceStoreSqlite::Count() const {
    int n = 0;
    if (sqlite3_step(count_) == SQLITE_ROW) n = sqlite3_column_int(count_, 0);
    sqlite3_reset(count_);
    for (const auto& [key, value] : pending_) {
        sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        // Queries the table directly, since Lookup would answer from pending_ and not say what the
        // file holds.
        const bool inFile = sqlite3_step(select_) == SQLITE_ROW;
        sqlite3_reset(select_);
        sqlite3_clear_bindings(select_);
        const bool deleted = std::holds_alternative<Deleted>(value);
        if (inFile && deleted) --n;
        if (!inFile && !deleted) ++n;
    }
    return n;
}

Status PreferenceStoreSqlite::WriteOne(const std::string& key, const Pending& value) {
    // The DELETE has the key as its only parameter, so a Deleted value skips both binding branches
    // below.
    sqlite3_stmt* st = std::holds_alternative<Deleted>(value) ? delete_ : upsert_;
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const auto* i = std::get_if<int32_t>(&value)) {
        sqlite3_bind_int(st, 2, kKindInt);
        sqlite3_bind_int(st, 3, *i);
        sqlite3_bind_null(st, 4);
    } else if (const auto* s = std::get_if<std::string>(&value)) {
        sqlite3_bind_int(st, 2, kKindString);
        sqlite3_bind_null(st, 3);
        sqlite3_bind_text(st, 4, s->data(), static_cast<int>(s->size()), SQLITE_STATIC);
    }
    // Deleting a key that has no row also ends in SQLITE_DONE and counts as written.
    const Status written = sqlite3_step(st) == SQLITE_DONE ? Ok() : Fail(Message(db_));
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return written;
}

bool PreferenceStoreSqlite::FlushPending(bool held) {
    // The caller reports a failed flush with the connection's own message.
    if (!Exec(db_, "BEGIN IMMEDIATE")) return false;
    for (const auto& [key, value] : pending_)
        if (!WriteOne(key, value)) {
            (void)Exec(db_, "ROLLBACK");
            return false;
        }
    if (!Exec(db_, "COMMIT")) {
        (void)Exec(db_, "ROLLBACK");
        return false;
    }
    if (held)
        Log::Info("Preferences: " + std::to_string(pending_.size()) + " held value(s) are now stored in " + path_);
    for (auto& [key, value] : pending_) cache_[key] = std::move(value);
    pending_.clear();
    Committed();
    return true;
}

bool PreferenceStoreSqlite::EndBatch() {
    // A call without a matching BeginBatch is ignored. At depth 2 the inner call lowers it to 1
    // and writes nothing; the outer one reaches 0 and goes on to flush.
    if (batchDepth_ == 0 || --batchDepth_ > 0) return true;
    if (pending_.empty()) return true;
    // Passing false leaves out the log line about held values, since a batch holds its writes by
    // design.
    if (FlushPending(false)) return true;
    Log::Warn("Preferences: could not store " + std::to_string(pending_.size()) + " value(s) in " + path_ + ": " +
              Message(db_) + "; they are kept for this run and written again with the next write");
    return false;
}

bool PreferenceStoreSqlite::Write(const std::string& key, Pending value) {
    if (batchDepth_ > 0) {
        pending_[key] = std::move(value);
        return true;
    }
    if (!pending_.empty()) {
        // Keep the order of writes: this one joins the held ones and they go together.
        pending_[key] = std::move(value);
        return FlushPending();
    }
    const Status written = WriteOne(key, value);
    if (written) {
        cache_[key] = std::move(value);
        Committed();
        return true;
    }
    Log::Warn("Preferences: could not store '" + key + "' in " + path_ + ": " + written.error() +
              "; the value is kept for this run and written again with the next write");
    pending_[key] = std::move(value);
    return false;
}

void PreferenceStoreSqlite::SetBusyTimeout(int milliseconds) { sqlite3_busy_timeout(db_, milliseconds); }

bool PreferenceStoreSqlite::SetInt(const std::string& key, int32_t value) { return Write(key, value); }
bool PreferenceStoreSqlite::SetString(const std::string& key, const std::string& value) { return Write(key, value); }
// A delete is a write like the others, so it too can be held and tried again.
bool PreferenceStoreSqlite::DeleteKey(const std::string& key) { return Write(key, Deleted{}); }

}  // namespace vd
