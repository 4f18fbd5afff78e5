#include "platform/AnalyticsUpload.h"

#include <deque>

#include "platform/BackendService.h"
#include "platform/GameHost.h"
#include "platform/Log.h"
#include "platform/Tweens.h"

namespace vd {
namespace {

struct UploadState {
    std::deque<nlohmann::json> pending;
    bool scheduled = false;
    bool sending = false;
    bool warned = false;
};

UploadState& S() {
    static UploadState state;
    return state;
}

void Schedule() {
    UploadState& s = S();
    if (s.scheduled || !GameHost::HasCurrent()) return;
    s.scheduled = true;
    Tweens::DelayedCall(
        static_cast<float>(AnalyticsUpload::kDelaySeconds),
        [] {
            S().scheduled = false;
            AnalyticsUpload::Flush();
        },
        true);
}

}  // namespace

void AnalyticsUpload::Queue(const nlohmann::json& event) {
    if (BackendService::Offline()) return;
    UploadState& s = S();
    if (s.pending.size() >= kMaxPending) s.pending.pop_front();
    s.pending.push_back(event);
    Schedule();
}

void AnalyticsUpload::Flush() {
    UploadState& s = S();
    if (s.sending || s.pending.empty() || BackendService::Offline() ||
        !BackendService::LoggedIn(BackendService::Session::Account))
        return;
    const size_t count = std::min(kMaxBatch, s.pending.size());
    nlohmann::json events = nlohmann::json::array();
    for (size_t i = 0; i < count; ++i) events.push_back(s.pending[i]);
    s.sending = true;
    BackendService::Call(
        "/Analytics", {{"Events", std::move(events)}}, BackendService::Session::Account,
        [count](const nlohmann::json&) {
            UploadState& st = S();
            st.sending = false;
            st.warned = false;
            for (size_t i = 0; i < count && !st.pending.empty(); ++i) st.pending.pop_front();
            if (!st.pending.empty()) Schedule();
        },
        [count](const BackendError& e) {
            UploadState& st = S();
            st.sending = false;
            // A batch the back-end refuses as such would be refused again: it is dropped.
            if (e.kind == BackendError::Kind::Refused && e.httpCode == 400)
                for (size_t i = 0; i < count && !st.pending.empty(); ++i) st.pending.pop_front();
            if (!st.warned) Log::Warn("Analytics: events not sent to the back-end (" + e.Report() + ")");
            st.warned = true;
        });
}

size_t AnalyticsUpload::Pending() { return S().pending.size(); }

void AnalyticsUpload::Reset() { S() = UploadState{}; }

}  // namespace vd
