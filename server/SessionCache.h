// Remembers which account a session ticket belongs to, so the calls after a
// log-in do not each read the session row. Only what never changes during a
// session is kept (the account's keys and creation time, the session's
// expiry); the store stays the authority, and a process that never saw a
// ticket simply reads it from there. Entries are dropped when they expire, and
// all at once when the cache is full.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "server/PlayerStore.h"

namespace vd::server {

class SessionCache {
public:
    explicit SessionCache(size_t capacity = 200000) : capacity_(capacity) {}
    std::optional<AccountRef> Find(const std::string& ticketHash, int64_t nowMs);
    void Put(const std::string& ticketHash, const AccountRef& account);

private:
    std::mutex mutex_;
    std::unordered_map<std::string, AccountRef> entries_;
    size_t capacity_;
};

}  // namespace vd::server
