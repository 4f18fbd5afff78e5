#include "server/RateLimiter.h"

namespace vd::server {

bool RateLimiter::Allow(const std::string& key, int limitPerMinute, int64_t nowMs) {
    if (limitPerMinute <= 0) return true;
    const int64_t minute = nowMs / 60000;
    std::lock_guard lock(mutex_);
    if (minute != lastSweepMinute_) {
        // Old windows are dropped once a minute so the table holds only active keys.
        for (auto it = windows_.begin(); it != windows_.end();)
            it = it->second.minute < minute ? windows_.erase(it) : std::next(it);
        lastSweepMinute_ = minute;
    }
    Window& w = windows_[key];
    if (w.minute != minute) w = {minute, 0};
    if (w.count >= limitPerMinute) return false;
    ++w.count;
    return true;
}

}  // namespace vd::server
