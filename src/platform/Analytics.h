// The analytics service as the game sees it: progression events (start,
// complete, fail with one progression string such as "Level_3"), ad events
// (action, ad type, ad network, placement), the MAX impression-revenue feed,
// and the remote configuration: values read by key with a default, and a
// notification each time new values arrive. On this machine every event is
// appended to the analytics log (AnalyticsLog) and the remote values come from
// a watched JSON file (RemoteConfigFile); the first answer arrives a moment
// after Initialize, as from a server, and again whenever the file changes.
#pragma once

#include <functional>
#include <string>

#include "platform/Signal.h"

namespace vd {

enum class ProgressionStatus { Start, Complete, Fail };
enum class GAAdAction { Clicked, Show, FailedShow };
enum class GAAdType { RewardedVideo, Interstitial, Banner };

class Analytics {
public:
    // Starts the service (the identifiers come from AdSettings); later calls do nothing.
    static void Initialize();
    static bool IsInitialized();

    static void ProgressionEvent(ProgressionStatus status, const std::string& progression);
    static void AdEvent(GAAdAction action, GAAdType type, const std::string& network, const std::string& placement);
    // Reports the revenue of every MAX ad impression from now on.
    static void SubscribeMaxImpressions();

    // The remote value for `key`, or `defaultValue` when the service has none.
    static std::string GetRemoteConfigsValueAsString(const std::string& key, const std::string& defaultValue);
    // True once the remote values have arrived.
    static bool IsRemoteConfigsReady();
    // Runs `listener` each time remote values arrive; returns an id for removal.
    static Signal<>& RemoteConfigsUpdated();

    // The local service: the remote configuration file ("" is the data directory's
    // remote_config.json) and how long after Initialize the first answer comes
    // (negative: it never comes, as when offline).
    static void SetRemoteConfigPath(const std::string& path);
    static std::string RemoteConfigPath();
    static void SetRemoteConfigDelay(double seconds);
    // How often the file is checked for changes, in seconds of unscaled time.
    static constexpr double kRemoteConfigPollSeconds = 1.0;

    // Forgets the service's state, listeners and settings (tests).
    static void Reset();
};

// The analytics names: "start", "complete", "fail"; "clicked", "show", "failed_show";
// "rewarded_video", "interstitial", "banner".
const char* ProgressionStatusName(ProgressionStatus status);
const char* GAAdActionName(GAAdAction action);
const char* GAAdTypeName(GAAdType type);

}  // namespace vd
