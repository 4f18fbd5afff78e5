// The preference store of a real install: one SQLite file in the player's data
// directory, in WAL mode, where every write is its own committed transaction, so
// a value is on disk when the call returns and survives a killed process. A file
// whose content is damaged is moved aside under a timestamped name (kept for
// inspection, never deleted) and a fresh store is started; the log says so. A
// file that cannot be opened (no permission, a folder in its journal's place) may
// hold a healthy save: it is reported and left untouched. A write the file refuses is logged, kept in memory for the
// rest of the run and written again with the next write, so no acknowledged value is lost silently. The writes of a
// batch are held like refused ones and go in one transaction. Reads are answered from memory once a key has been read
// or written.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>

#include "platform/PreferenceStore.h"
#include "platform/Result.h"

struct sqlite3;
struct sqlite3_stmt;

namespace vd {

class PreferenceStoreSqlite : public PreferenceStore {
public:
    ~PreferenceStoreSqlite() override;

    // Opens (creating when absent) the store at `path`, or says why it cannot. On a
    // failure `damaged` tells whether the file itself is at fault (corrupt, not a
    // database, wrong layout) rather than, say, locked or not permitted.
    static Result<std::unique_ptr<PreferenceStoreSqlite>> Open(const std::string& path, bool* damaged = nullptr);
    // Opens the store at `path`; a damaged file is moved aside (see MoveAside) and a
    // fresh one started. Returns null only when no store can be opened there at all.
    // `movedTo` receives the new name of a file that was moved aside.
    static std::unique_ptr<PreferenceStoreSqlite> OpenOrRecover(const std::string& path,
                                                                std::string* movedTo = nullptr);
    // Renames the file (and its -wal and -shm companions) to "<path>.damaged-YYYYMMDD-HHMMSS";
    // returns the new name, or why the rename failed.
    static Result<std::string> MoveAside(const std::string& path);

    int32_t GetInt(const std::string& key, int32_t defaultValue) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue) const override;
    bool SetInt(const std::string& key, int32_t value) override;
    bool SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    bool DeleteKey(const std::string& key) override;
    int Count() const override;
    std::string Location() const override { return path_; }
    void BeginBatch() override { ++batchDepth_; }
    bool EndBatch() override;

    // Called after every transaction a store's file took (a write, or a batch), for storage
    // that must be told when the file changed (the browser's, which keeps a copy of it).
    static void SetCommitListener(std::function<void()> listener);

    // How long a write waits for another connection's lock before it counts as failed.
    void SetBusyTimeout(int milliseconds);
    // Values written in this run that the file has not yet taken (normally 0).
    int PendingCount() const { return static_cast<int>(pending_.size()); }

private:
    struct Deleted {};
    using Pending = std::variant<int32_t, std::string, Deleted>;

    PreferenceStoreSqlite(sqlite3* db, std::string path);
    Status Prepare();
    Status WriteOne(const std::string& key, const Pending& value);
    bool Write(const std::string& key, Pending value);
    // Stores every held write in one transaction; `held` logs that refused writes went through.
    bool FlushPending(bool held = true);
    // The value under `key`: a held write, else the remembered file value, else the file's.
    const Pending& Lookup(const std::string& key) const;

    sqlite3* db_ = nullptr;
    std::string path_;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* count_ = nullptr;
    std::map<std::string, Pending> pending_;
    int batchDepth_ = 0;
    // Values read from or written to the file in this run (Deleted: not in the file), so that a
    // read costs a look-up instead of a query. The game is the file's only writer while it runs.
    mutable std::unordered_map<std::string, Pending> cache_;
};

}  // namespace vd
