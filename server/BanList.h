// The accounts the operator has banned, as the request path asks about them on
// every call. The store keeps the bans; each process holds the list in memory
// and reads it again every few seconds, so a ban made through any server of a
// title reaches every other one within that time, and at once in the process
// that made it.
#pragma once

#include <cstdint>
#include <mutex>
#include <unordered_set>

#include "server/PlayerStore.h"

namespace vd::server {

class BanList {
public:
    static constexpr int64_t kRefreshMs = 5000;

    // True when `accountId` is banned; reads the store's list when the one held is old.
    bool IsBanned(PlayerStore& store, int64_t accountId, int64_t nowMs);
    // Bans or unbans in the store and in the list held.
    void Set(PlayerStore& store, int64_t accountId, bool banned, int64_t nowMs);

private:
    std::mutex mutex_;
    std::unordered_set<int64_t> banned_;
    bool read_ = false;
    int64_t readMs_ = 0;
};

}  // namespace vd::server
