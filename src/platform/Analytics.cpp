/*
 * Game events become JSON objects that go straight to AnalyticsLog, whether or not Initialize has
 * run. Remote values follow a timed chain instead: Initialize builds the file reader, FirstAnswer
 * loads it and marks the service ready, and Poll then reschedules itself to pick up changes. Both
 * sides share one AnalyticsState, whose generation number lets Reset cut off timers that are still
 * pending. The path and the delay take effect in Initialize, so they must be set before it.
 */
#include "platform/Analytics.h"

#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "platform/AdServices.h"
#include "platform/AdSettings.h"
#include "platform/AnalyticsLog.h"
#include "platform/GameHost.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/RemoteConfigFile.h"
#include "platform/Tweens.h"

namespace vd {
namespace {

// Feeds the revenue of MAX impressions into the analytics log.
class MaxImpressions : public MaxListener {
public:
    void OnInterstitialRevenuePaid(const std::string&, const MaxAdInfo& info) override {
        Send(GAAdType::Interstitial, info);
    }
    void OnRewardedAdRevenuePaid(const std::string&, const MaxAdInfo& info) override {
        Send(GAAdType::RewardedVideo, info);
    }
    void OnBannerAdRevenuePaid(const std::string&, const MaxAdInfo& info) override { Send(GAAdType::Banner, info); }

private:
    static void Send(GAAdType type, const MaxAdInfo& info) {
        AnalyticsLog::Append({{"event", "impression"},
                              {"network", "applovin"},
                              {"type", GAAdTypeName(type)},
                              {"ad_network", info.networkName},
                              {"revenue", info.revenue}});
    }
};

// Members are destroyed in reverse order, so the connection goes before the listener object it
// refers to.
struct AnalyticsState {
    bool initialized = false;
    bool ready = false;
    int generation = 0;  // callbacks of an earlier Reset are ignored
    std::string configPath;
    double delay = 0.5;
    std::unique_ptr<RemoteConfigFile> config;
    std::unique_ptr<MaxImpressions> impressions;
    Connection impressionsHeard;  // the impressions hear MAX while this lives
};
AnalyticsState& S() {
    static AnalyticsState s;
    return s;
}

void Notify() { Analytics::RemoteConfigsUpdated().Raise(); }

// With no GameHost the action is dropped, not run at once, so an Initialize made without one never
// leads to a first answer. The generation is captured now and compared when the timer fires: an
// action scheduled at generation 0 does nothing once Reset has moved the state to 1.
void Schedule(double seconds, std::function<void()> action) {
    if (!GameHost::HasCurrent()) return;
    const int generation = S().generation;
    Tweens::DelayedCall(
        static_cast<float>(seconds),
        [generation, action = std::move(action)] {
            if (S().generation == generation) action();
        },
        true);
}

// Relies on the config object that Initialize makes before it schedules anything. Listeners hear
// only of a successful load, but the timer goes on after a failed one too.
void Poll() {
    AnalyticsState& s = S();
    if (s.config->Changed()) {
        if (Status loaded = s.config->Load(); !loaded)
            Log::Warn("Analytics: " + loaded.error() + "; keeping the previous values");
        else Notify();
    }
    Schedule(Analytics::kRemoteConfigPollSeconds, Poll);
}

void FirstAnswer() {
    AnalyticsState& s = S();
    std::error_code ec;
    // Only a path that was set explicitly is reported as absent; the error_code overload keeps
    // exists from throwing.
    if (!s.configPath.empty() && !std::filesystem::exists(s.configPath, ec))
        Log::Info("Analytics: the remote configuration file '" + s.configPath +
                  "' does not exist (yet); no remote values");
    if (Status loaded = s.config->Load(); !loaded) Log::Warn("Analytics: " + loaded.error() + "; no remote values");
    // Ready means that the first answer came, even when the load failed. It is set before Notify
    // so that a listener reading values inside the notification gets them instead of its defaults.
    s.ready = true;
    Notify();
    Schedule(Analytics::kRemoteConfigPollSeconds, Poll);
}
}  // namespace

// These names are written into the log, so changing one breaks tools that match the old text.
const char* ProgressionStatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start: return "start";
        case ProgressionStatus::Complete: return "complete";
        case ProgressionStatus::Fail: return "fail";
    }
    return "";
}
const char* GAAdActionName(GAAdAction action) {
    switch (action) {
        case GAAdAction::Clicked: return "clicked";
        case GAAdAction::Show: return "show";
        case GAAdAction::FailedShow: return "failed_show";
    }
    return "";
}
const char* GAAdTypeName(GAAdType type) {
    switch (type) {
        case GAAdType::RewardedVideo: return "rewarded_video";
        case GAAdType::Interstitial: return "interstitial";
        case GAAdType::Banner: return "banner";
    }
    return "";
}

void Analytics::Initialize() {
    AnalyticsState& s = S();
    // The early return keeps a repeated call from starting a second polling chain.
    if (s.initialized) return;
    s.initialized = true;
    s.config = std::make_unique<RemoteConfigFile>(RemoteConfigPath());
    // The identifiers go to the service only; the log says whether they are set.
    Log::Info("Analytics: started (game key " + AdSettings::Describe("analytics.game_key") + ", secret key " +
              AdSettings::Describe("analytics.secret_key") + ")");
    // A negative delay schedules nothing: ready stays false and lookups return their defaults,
    // while events are still logged.
    if (s.delay >= 0) Schedule(s.delay, FirstAnswer);
}

bool Analytics::IsInitialized() { return S().initialized; }

void Analytics::ProgressionEvent(ProgressionStatus status, const std::string& progression) {
    AnalyticsLog::Append(
        {{"event", "progression"}, {"status", ProgressionStatusName(status)}, {"progression", progression}});
}

void Analytics::AdEvent(GAAdAction action, GAAdType type, const std::string& network, const std::string& placement) {
    AnalyticsLog::Append({{"event", "ad"},
                          {"action", GAAdActionName(action)},
                          {"type", GAAdTypeName(type)},
                          {"network", network},
                          {"placement", placement}});
}

void Analytics::SubscribeMaxImpressions() {
    AnalyticsState& s = S();
    if (!s.impressions) s.impressions = std::make_unique<MaxImpressions>();
    s.impressionsHeard = AdServices::Max().Listen(*s.impressions);
}

std::string Analytics::GetRemoteConfigsValueAsString(const std::string& key, const std::string& defaultValue) {
    const AnalyticsState& s = S();
    // Before the first answer the default is returned even for a key that the file holds.
    if (!s.ready || !s.config) return defaultValue;
    auto it = s.config->values().find(key);
    return it == s.config->values().end() ? defaultValue : it->second;
}

bool Analytics::IsRemoteConfigsReady() { return S().ready; }

Signal<>& Analytics::RemoteConfigsUpdated() {
    // Outside the state: Reset empties the state and disconnects the listeners.
    static Signal<> updated;
    return updated;
}

void Analytics::SetRemoteConfigPath(const std::string& path) { S().configPath = path; }
std::string Analytics::RemoteConfigPath() {
    return S().configPath.empty() ? Paths::DataFile("remote_config.json") : S().configPath;
}
void Analytics::SetRemoteConfigDelay(double seconds) { S().delay = seconds; }

void Analytics::Reset() {
    AnalyticsState& s = S();
    // Disconnecting has to come before the state is replaced: member-wise assignment replaces
    // impressions before impressionsHeard, which would delete the listener while it is still
    // connected.
    s.impressionsHeard.Disconnect();
    RemoteConfigsUpdated().DisconnectAll();
    // A fresh state starts at generation 0, which could match a timer from an earlier run, so the
    // count is carried over: 0 becomes 1, and a second Reset makes it 2.
    const int generation = s.generation + 1;
    s = AnalyticsState{};
    s.generation = generation;
}

}  // namespace vd
