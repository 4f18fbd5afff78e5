// The string-keyed preference store in which every persisted value of the player
// lives: 32-bit integers and strings under text keys. A key holds one value of
// one kind; reading it as the other kind yields the caller's default. Every write
// is durable when the call returns (a killed process keeps it). The game reaches
// the store through PreferenceStore::Current(), which the start-up opens on the
// data directory and tests replace with an in-memory store. Writes made while a
// Batch is alive are stored together in one transaction when it ends: after a
// crash either all of them are on disk or none is.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Result.h"

namespace vd {

class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    virtual int32_t GetInt(const std::string& key, int32_t defaultValue) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) const = 0;
    // Stores the value; returns false when it could not be made durable (the failure
    // is logged, the value stays readable in this run and is written again with the next write).
    virtual bool SetInt(const std::string& key, int32_t value) = 0;
    virtual bool SetString(const std::string& key, const std::string& value) = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual bool DeleteKey(const std::string& key) = 0;
    // Number of keys held (for diagnostics and tests).
    virtual int Count() const = 0;
    // Where the values are kept ("memory" for the in-memory store).
    virtual std::string Location() const = 0;

    // Writes between BeginBatch and the matching EndBatch are held and stored in one
    // transaction by the outermost EndBatch; reads see them at once. EndBatch returns
    // false when they could not be made durable (then they are held as a refused write is).
    virtual void BeginBatch() {}
    virtual bool EndBatch() { return true; }

    // Groups the writes of its lifetime on the current store into one transaction.
    class Batch {
    public:
        Batch() : store_(Current()) { store_.BeginBatch(); }
        ~Batch() { store_.EndBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        PreferenceStore& store_;
    };

    // The store in use; an in-memory store until one is installed.
    static PreferenceStore& Current();
    // Installs `store` as the current one and returns the previous one.
    static std::unique_ptr<PreferenceStore> Install(std::unique_ptr<PreferenceStore> store);
    // Opens the SQLite store in the data directory ("prefs.db") and installs it; a damaged
    // file is moved aside and a fresh store started. Falls back to memory (logged) when the
    // directory cannot hold a store at all or the file cannot be opened (then nothing is
    // moved aside). Refuses, with the reason, when another game runs on the same data
    // directory; nothing is installed then.
    static Status OpenInDataDir();
};

}  // namespace vd
