// The TopOn mediation service as the game's TopOn adapter uses it: start-up
// with the app identifier and key, and rewarded videos, interstitials and a
// banner per placement, each request carrying a dictionary of extra strings.
// Every notification carries the placement; failures carry a message. On this
// machine SimulatedTopOn serves it.
#pragma once

#include <map>
#include <string>

#include "platform/Signal.h"

namespace vd {

using TopOnExtras = std::map<std::string, std::string>;

// Extra keys the adapter sends.
inline constexpr const char* kTopOnUserId = "UserId";
inline constexpr const char* kTopOnBannerSize = "banner_ad_size";  // "WIDTHxHEIGHT" in pixels
inline constexpr const char* kTopOnInlineAdaptiveWidth = "inline_adaptive_width";
inline constexpr const char* kTopOnInlineAdaptiveOrientation = "inline_adaptive_orientation";  // "portrait"/"landscape"
inline constexpr const char* kTopOnRewardedAsInterstitial = "UseRewardedVideoAsInterstitial";
inline constexpr const char* kTopOnBannerBottom = "bottom";

class TopOnListener {
public:
    virtual ~TopOnListener() = default;

    virtual void OnRewardedVideoLoaded(const std::string&) {}
    virtual void OnRewardedVideoLoadFailed(const std::string&, const std::string&) {}
    virtual void OnRewardedVideoPlayStart(const std::string&) {}
    virtual void OnRewardedVideoPlayFailed(const std::string&, const std::string&) {}
    virtual void OnRewardedVideoClicked(const std::string&) {}
    virtual void OnRewardedVideoReward(const std::string&) {}
    virtual void OnRewardedVideoClosed(const std::string&) {}

    virtual void OnInterstitialLoaded(const std::string&) {}
    virtual void OnInterstitialLoadFailed(const std::string&, const std::string&) {}
    virtual void OnInterstitialShown(const std::string&) {}
    virtual void OnInterstitialClicked(const std::string&) {}
    virtual void OnInterstitialClosed(const std::string&) {}
    virtual void OnInterstitialShowFailed(const std::string&, const std::string&) {}
    virtual void OnInterstitialVideoPlayFailed(const std::string&, const std::string&) {}

    virtual void OnBannerLoaded(const std::string&) {}
    virtual void OnBannerLoadFailed(const std::string&, const std::string&) {}
    virtual void OnBannerClicked(const std::string&) {}
};

class TopOnMediation {
public:
    virtual ~TopOnMediation() = default;

    // `listener` hears every notification for as long as the Connection lives.
    [[nodiscard]] virtual Connection Listen(TopOnListener& listener) = 0;

    virtual void SetLogDebug(bool on) = 0;
    virtual void InitSdk(const std::string& appId, const std::string& appKey) = 0;

    virtual void LoadRewardedVideo(const std::string& placement, const TopOnExtras& extras) = 0;
    virtual bool HasRewardedVideoReady(const std::string& placement) const = 0;
    virtual void ShowRewardedVideo(const std::string& placement, const TopOnExtras& extras = {}) = 0;

    virtual void LoadInterstitial(const std::string& placement, const TopOnExtras& extras) = 0;
    virtual bool HasInterstitialReady(const std::string& placement) const = 0;
    virtual void ShowInterstitial(const std::string& placement, const TopOnExtras& extras = {}) = 0;

    virtual void LoadBanner(const std::string& placement, const TopOnExtras& extras) = 0;
    // position: kTopOnBannerBottom (or "top").
    virtual void ShowBanner(const std::string& placement, const std::string& position) = 0;
    virtual void HideBanner(const std::string& placement) = 0;
};

}  // namespace vd
