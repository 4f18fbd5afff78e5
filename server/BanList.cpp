#include "server/BanList.h"

#include <vector>

namespace vd::server {

bool BanList::IsBanned(PlayerStore& store, int64_t accountId, int64_t nowMs) {
    std::unique_lock lock(mutex_);
    if (!read_ || nowMs - readMs_ >= kRefreshMs || nowMs < readMs_) {
        // Read outside the lock; a read that fails fails this call, and the next one reads again.
        read_ = true;
        readMs_ = nowMs;
        lock.unlock();
        std::vector<int64_t> ids;
        try {
            ids = store.BannedAccounts();
        } catch (...) {
            lock.lock();
            read_ = false;
            throw;
        }
        lock.lock();
        banned_ = std::unordered_set<int64_t>(ids.begin(), ids.end());
    }
    return banned_.count(accountId) > 0;
}

void BanList::Set(PlayerStore& store, int64_t accountId, bool banned, int64_t nowMs) {
    store.SetBanned(accountId, banned, nowMs);
    std::lock_guard lock(mutex_);
    if (banned) banned_.insert(accountId);
    else banned_.erase(accountId);
}

}  // namespace vd::server
