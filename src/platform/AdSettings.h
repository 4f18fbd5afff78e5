// The settings of the ad-mediation and analytics services: the identifiers the
// services are started with (SDK key, app id and key, ad units and placements,
// the analytics keys) and the behaviour of the simulated ad networks. They come
// from "ads.json" in the data directory (or another file given on the command
// line) and from --ads texts such as "fill=0.5,latency=2,max.sdk_key=...".
// Identifiers are never written to the log: Describe() says only whether one is set.
//
// Keys (file keys may also be nested objects, joined with "."):
//   max.sdk_key, max.open_unit, max.interstitial_unit, max.banner_unit, max.rewarded_unit
//   topon.app_id, topon.app_key, topon.banner_placement, topon.interstitial_placement,
//   topon.reward_placement, analytics.game_key, analytics.secret_key
//   [max.|topon.][rewarded.|interstitial.|banner.]FIELD with FIELD one of fill, latency,
//   load_failures, display_fail_rate, display_failures, reward (0/1), duration, close (auto/manual)
// The most specific fill key wins: "max.rewarded.fill" over "max.fill" over "rewarded.fill" over "fill".
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/AdFill.h"
#include "platform/Result.h"

namespace vd {

class AdSettings {
public:
    // An identifier setting ("" when not set).
    static std::string Id(std::string_view key);
    // "(set)" or "(not set)": what the log may say about an identifier.
    static std::string Describe(std::string_view key);
    // The simulated behaviour of `network` ("max" or "topon") for ads of `kind`.
    static AdFill FillFor(std::string_view network, AdKind kind);

    // Applies a "key=value,key=value" text (the --ads option). On a bad key or value
    // nothing of the text is applied and the error names it.
    static Status ApplyText(std::string_view text);
    // Reads a settings file instead of the data directory's "ads.json"; the error names the file and the key.
    static Status UseFile(const std::string& path);
    // Sets one value as the command line would.
    static Status Set(std::string_view key, std::string_view value);
    // Forgets every setting; the file is read again on next use (tests).
    static void Reset();
    // The file the settings were read from ("" when none was found).
    static std::string FilePath();

private:
    static void EnsureLoaded();
    using Values = std::map<std::string, std::string>;
    static Result<Values> LoadFile(const std::string& path);
};

}  // namespace vd
