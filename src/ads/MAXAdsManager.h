// The ad manager that serves ads through the AppLovin MAX mediation service.
// It starts the service with the game's SDK key, keeps one rewarded video and
// one interstitial loaded, retries failed loads with an exponential back-off
// (2, 4, 8, 16, 32, then 64 seconds, one counter for both kinds), shows the
// bottom banner five seconds after every scene load, reports every ad event to
// analytics and runs the interstitial pacing once the service is up. The SDK key
// and the ad units are settings (max.sdk_key, max.*_unit), never literals.
#pragma once

#include <string>

#include "ads/BaseAdsManager.h"
#include "platform/MaxMediation.h"

class MAXAdsManager : public BaseAdsManager, public vd::MaxListener {
public:
    MAXAdsManager();

    std::string SDK_KEY_STR;
    std::string openScreenAppId;
    std::string interstitialAdsAppId;
    std::string bannerAppid;
    std::string rewardedAppId;
    // Counts up to 3 seconds of play; kept for a connectivity warning that nothing shows yet.
    float nointernetCD = 0;

    std::string GaSdkName() const override { return "applovin"; }
    void InitSDK() override;
    void ShowInterstitial() override;
    void PlayerRewardAds() override;
    bool RewardedAdsIsReady(RewardType reType) override;
    void GameStartShowInterstitial() override;

    void InitializeBannerAds();
    void InitializeRewardedAds();
    void LoadRewardedAd();
    // The service's ready test for the rewarded ad unit.
    bool RewardedAdsIsReady();
    void InitializeInterstitialAds();
    void LoadInterstitial();

    // Service notifications.
    void OnSdkInitialized() override;
    void OnBannerAdLoaded(const std::string& adUnit, const vd::MaxAdInfo& info) override;
    void OnBannerAdLoadFailed(const std::string& adUnit, const vd::MaxErrorInfo& error) override;
    void OnBannerAdClicked(const std::string& adUnit, const vd::MaxAdInfo& info) override;
    void OnRewardedAdLoaded(const std::string& adUnit, const vd::MaxAdInfo& info) override;
    void OnRewardedAdLoadFailed(const std::string& adUnit, const vd::MaxErrorInfo& error) override;
    void OnRewardedAdDisplayed(const std::string& adUnit, const vd::MaxAdInfo& info) override;
    void OnRewardedAdFailedToDisplay(const std::string& adUnit, const vd::MaxErrorInfo& error,
                                     const vd::MaxAdInfo& info) override;
    void OnRewardedAdClicked(const std::string& adUnit, const vd::MaxAdInfo& info) override;
    void OnRewardedAdHidden(const std::string& adUnit, const vd::MaxAdInfo& info) override;
    void OnRewardedAdReceivedReward(const std::string& adUnit, const vd::MaxAdInfo& info) override;
    void OnInterstitialLoaded(const std::string& adUnit, const vd::MaxAdInfo& info) override;
    void OnInterstitialLoadFailed(const std::string& adUnit, const vd::MaxErrorInfo& error) override;
    void OnInterstitialDisplayed(const std::string& adUnit, const vd::MaxAdInfo& info) override;
    void OnInterstitialClicked(const std::string& adUnit, const vd::MaxAdInfo& info) override;
    void OnInterstitialAdFailedToDisplay(const std::string& adUnit, const vd::MaxErrorInfo& error,
                                         const vd::MaxAdInfo& info) override;
    void OnInterstitialHidden(const std::string& adUnit, const vd::MaxAdInfo& info) override;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    vd::Connection maxHeard_;
    vd::Connection sceneLoadedHeard_;
};
