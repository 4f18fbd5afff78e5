// The AppLovin MAX mediation service as the game's MAX adapter uses it: the SDK
// key and start-up, a banner per ad unit, and a rewarded video and an
// interstitial per ad unit that are loaded, tested and shown. The service tells
// its listeners about every step. On this machine SimulatedMax serves it.
#pragma once

#include <string>

#include "platform/Signal.h"

namespace vd {

enum class MaxBannerPosition { TopCenter, BottomCenter };

enum class MaxErrorCode {
    Unspecified,
    NoFill,
    NetworkError,
    FullscreenAdAlreadyShowing,
    FullscreenAdNotReady,
    DisplayFailed
};
// The code's name as the log shows it ("NoFill", ...).
const char* MaxErrorCodeName(MaxErrorCode code);

struct MaxErrorInfo {
    MaxErrorCode code = MaxErrorCode::Unspecified;
    std::string message;
};

struct MaxAdInfo {
    std::string adUnitId;
    std::string networkName;
    double revenue = 0;
};

struct MaxColor {
    float r = 0, g = 0, b = 0, a = 1;
};

// Every notification the service raises; the adapter overrides the ones it handles.
class MaxListener {
public:
    virtual ~MaxListener() = default;
    virtual void OnSdkInitialized() {}

    virtual void OnBannerAdLoaded(const std::string&, const MaxAdInfo&) {}
    virtual void OnBannerAdLoadFailed(const std::string&, const MaxErrorInfo&) {}
    virtual void OnBannerAdClicked(const std::string&, const MaxAdInfo&) {}
    virtual void OnBannerAdRevenuePaid(const std::string&, const MaxAdInfo&) {}
    virtual void OnBannerAdExpanded(const std::string&, const MaxAdInfo&) {}
    virtual void OnBannerAdCollapsed(const std::string&, const MaxAdInfo&) {}

    virtual void OnRewardedAdLoaded(const std::string&, const MaxAdInfo&) {}
    virtual void OnRewardedAdLoadFailed(const std::string&, const MaxErrorInfo&) {}
    virtual void OnRewardedAdDisplayed(const std::string&, const MaxAdInfo&) {}
    virtual void OnRewardedAdFailedToDisplay(const std::string&, const MaxErrorInfo&, const MaxAdInfo&) {}
    virtual void OnRewardedAdClicked(const std::string&, const MaxAdInfo&) {}
    virtual void OnRewardedAdHidden(const std::string&, const MaxAdInfo&) {}
    virtual void OnRewardedAdReceivedReward(const std::string&, const MaxAdInfo&) {}
    virtual void OnRewardedAdRevenuePaid(const std::string&, const MaxAdInfo&) {}

    virtual void OnInterstitialLoaded(const std::string&, const MaxAdInfo&) {}
    virtual void OnInterstitialLoadFailed(const std::string&, const MaxErrorInfo&) {}
    virtual void OnInterstitialDisplayed(const std::string&, const MaxAdInfo&) {}
    virtual void OnInterstitialClicked(const std::string&, const MaxAdInfo&) {}
    virtual void OnInterstitialAdFailedToDisplay(const std::string&, const MaxErrorInfo&, const MaxAdInfo&) {}
    virtual void OnInterstitialHidden(const std::string&, const MaxAdInfo&) {}
    virtual void OnInterstitialRevenuePaid(const std::string&, const MaxAdInfo&) {}
};

class MaxMediation {
public:
    virtual ~MaxMediation() = default;

    // `listener` hears every notification for as long as the Connection lives.
    [[nodiscard]] virtual Connection Listen(MaxListener& listener) = 0;

    virtual bool IsInitialized() const = 0;
    virtual void SetSdkKey(const std::string& key) = 0;
    // Starts the service; OnSdkInitialized follows.
    virtual void InitializeSdk() = 0;

    virtual void CreateBanner(const std::string& adUnit, MaxBannerPosition position) = 0;
    virtual void SetBannerBackgroundColor(const std::string& adUnit, MaxColor color) = 0;
    virtual void ShowBanner(const std::string& adUnit) = 0;
    virtual void HideBanner(const std::string& adUnit) = 0;

    virtual void LoadRewardedAd(const std::string& adUnit) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnit) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnit, const std::string& placement = "",
                                const std::string& customData = "") = 0;

    virtual void LoadInterstitial(const std::string& adUnit) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnit) const = 0;
    // Does nothing when no interstitial is loaded.
    virtual void ShowInterstitial(const std::string& adUnit) = 0;
};

}  // namespace vd
