/*
 * Maps ticket hashes to accounts under one mutex; Find returns a copy, so callers hold nothing
 * inside the table once the lock is released.
 */
#include "server/SessionCache.h"

namespace vd::server {

std::optional<AccountRef> SessionCache::Find(const std::string& ticketHash, int64_t nowMs) {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(ticketHash);
    if (it == entries_.end()) return std::nullopt;
    // An expiry equal to nowMs already counts as expired.
    if (it->second.sessionExpiresMs <= nowMs) {
        entries_.erase(it);
        return std::nullopt;
    }
    return it->second;
}

void SessionCache::Put(const std::string& ticketHash, const AccountRef& account) {
    std::lock_guard lock(mutex_);
    if (entries_.size() >= capacity_) entries_.clear();
    AccountRef kept = account;
    kept.displayName.clear();  // names change; readers ask the store
    entries_[ticketHash] = std::move(kept);
}

}  // namespace vd::server
