// The live figures of one server process for the operator's console: requests
// per second over the last ten seconds, and per call how many there were, how
// many failed (4xx refusals and 5xx failures apart) and the 99th percentile of
// their duration over the last 1,024 of them. Recording is one short lock per
// request; the figures are this process's own (each server of a title shows
// its share).
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace vd::server {

class ServiceFigures {
public:
    void Record(const std::string& call, int status, double ms);
    // {"requests_per_second", "requests", "refused", "failed", "calls": {call: {"requests",
    // "refused", "failed", "p99_ms"}}}
    nlohmann::json Snapshot();

private:
    static constexpr size_t kSamples = 1024;
    static constexpr int kWindowSeconds = 10;
    struct Call {
        int64_t requests = 0, refused = 0, failed = 0;
        std::vector<float> samples;  // a ring of the latest durations
        size_t next = 0;
    };
    int64_t NowSecond() const;

    std::mutex mutex_;
    std::map<std::string, Call> calls_;
    int64_t requests_ = 0, refused_ = 0, failed_ = 0;
    // Requests per second of steady time, in a ring indexed by the second.
    std::array<std::pair<int64_t, int64_t>, kWindowSeconds + 1> perSecond_{};
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};

}  // namespace vd::server
