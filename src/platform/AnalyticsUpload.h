// The analytics events on their way to the back-end: when the game plays
// online, every event the analytics log keeps on the device is also sent to
// the back-end's analytics intake ("POST /Analytics" with the account's
// session), a few seconds' worth at a time, so the operator sees the same
// events the device logged. Offline nothing is queued (the local log has
// them); events wait while the account is not logged in, at most kMaxPending
// of them (the oldest go first), and a batch the back-end did not take is
// sent again with the next.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>

namespace vd {

class AnalyticsUpload {
public:
    static constexpr size_t kMaxPending = 500;
    static constexpr size_t kMaxBatch = 100;      // events per request, as the back-end takes them
    static constexpr double kDelaySeconds = 3.0;  // of unscaled time, from the first event of a batch

    // Queues one logged event (with its "time") for the back-end.
    static void Queue(const nlohmann::json& event);
    // Sends what waits now (when logged in and no batch is on its way).
    static void Flush();
    static size_t Pending();
    // Forgets what waits (tests; a new data directory).
    static void Reset();
};

}  // namespace vd
