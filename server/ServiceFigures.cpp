#include "server/ServiceFigures.h"

#include <algorithm>
#include <cmath>

namespace vd::server {

int64_t ServiceFigures::NowSecond() const {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started_)
        .count();
}

void ServiceFigures::Record(const std::string& call, int status, double ms) {
    const int64_t second = NowSecond();
    std::lock_guard lock(mutex_);
    Call& c = calls_[call];
    ++c.requests;
    ++requests_;
    if (status >= 500) ++c.failed, ++failed_;
    else if (status >= 400) ++c.refused, ++refused_;
    if (c.samples.size() < kSamples) c.samples.push_back(static_cast<float>(ms));
    else c.samples[c.next] = static_cast<float>(ms);
    c.next = (c.next + 1) % kSamples;
    auto& slot = perSecond_[static_cast<size_t>(second) % perSecond_.size()];
    if (slot.first != second) slot = {second, 0};
    ++slot.second;
}

nlohmann::json ServiceFigures::Snapshot() {
    const int64_t second = NowSecond();
    std::lock_guard lock(mutex_);
    // The last whole seconds (the current one is still filling), or as many as have passed.
    int64_t inWindow = 0;
    for (const auto& [at, count] : perSecond_)
        if (at < second && at >= second - kWindowSeconds) inWindow += count;
    const int64_t seconds = std::clamp<int64_t>(second, 1, kWindowSeconds);
    nlohmann::json calls = nlohmann::json::object();
    for (auto& [name, c] : calls_) {
        std::vector<float> sorted = c.samples;
        std::sort(sorted.begin(), sorted.end());
        const double p99 =
            sorted.empty() ? 0.0
                           : sorted[std::min(sorted.size() - 1, static_cast<size_t>(sorted.size() * 0.99))];
        calls[name] = {{"requests", c.requests},
                       {"refused", c.refused},
                       {"failed", c.failed},
                       {"p99_ms", std::round(p99 * 100) / 100}};
    }
    return {{"requests_per_second", std::round(10.0 * static_cast<double>(inWindow) / seconds) / 10},
            {"requests", requests_},
            {"refused", refused_},
            {"failed", failed_},
            {"calls", calls}};
}

}  // namespace vd::server
