// Counts calls per key (an account, a client address) in fixed one-minute
// windows and says when a key is over its limit. Each server process keeps
// its own counts: with several processes behind a load balancer the limit
// applies per process, which still bounds a flood without a shared write per
// request.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace vd::server {

class RateLimiter {
public:
    // Counts one call; false when the key already made `limitPerMinute` calls this minute.
    // A limit of 0 or less means no limit.
    bool Allow(const std::string& key, int limitPerMinute, int64_t nowMs);

private:
    struct Window {
        int64_t minute = 0;
        int count = 0;
    };
    std::mutex mutex_;
    std::unordered_map<std::string, Window> windows_;
    int64_t lastSweepMinute_ = 0;
};

}  // namespace vd::server
