// The ad manager that serves ads through the TopOn mediation service, the
// adapter of every device set to Chinese and the fall-back when no remote
// answer arrives at start-up. It starts the service with the game's app id and
// key, keeps a rewarded video and an interstitial loaded, retries failed loads
// with the same back-off as the MAX adapter, shows an adaptive bottom banner
// five seconds after every scene load, reports every ad event to analytics and
// runs the interstitial pacing from the start. Identifiers are settings
// (topon.app_id, topon.app_key, topon.*_placement), never literals.
#pragma once

#include <string>

#include "ads/BaseAdsManager.h"
#include "platform/TopOnMediation.h"

class ToponAdsManager : public BaseAdsManager, public vd::TopOnListener {
public:
    ToponAdsManager();

    std::string AppId;
    std::string AppKey;
    std::string bannerPlacementId;
    std::string interstitialPlacementId;
    std::string rewardPlacementId;
    // Also show the banner five seconds after start-up, without waiting for a scene load.
    bool initScenBanner = false;

    std::string GaSdkName() const override { return "topon"; }
    void InitSDK() override;
    void ShowInterstitial() override;
    void PlayerRewardAds() override;
    bool RewardedAdsIsReady(RewardType reType) override;
    void GameStartShowInterstitial() override;

    void InitRewardAds();
    void LoadRewardAds();
    void LoadVideo(const std::string& placementId);
    void InitInterstitialAds();
    void LoadInterstitialAds();
    bool InterstitialAdsIsReady();
    void loadBannerAd();
    void ShowBannerAds();
    // The banner size asked for on a screen `screenWidth` pixels wide: that width by width / 6.4.
    static std::pair<int, int> BannerSize(int screenWidth);

    // Service notifications.
    void OnRewardedVideoLoaded(const std::string& placement) override;
    void OnRewardedVideoLoadFailed(const std::string& placement, const std::string& message) override;
    void OnRewardedVideoPlayStart(const std::string& placement) override;
    void OnRewardedVideoPlayFailed(const std::string& placement, const std::string& message) override;
    void OnRewardedVideoClicked(const std::string& placement) override;
    void OnRewardedVideoReward(const std::string& placement) override;
    void OnRewardedVideoClosed(const std::string& placement) override;
    void OnInterstitialLoaded(const std::string& placement) override;
    void OnInterstitialLoadFailed(const std::string& placement, const std::string& message) override;
    void OnInterstitialShown(const std::string& placement) override;
    void OnInterstitialClicked(const std::string& placement) override;
    void OnInterstitialClosed(const std::string& placement) override;
    void OnInterstitialShowFailed(const std::string& placement, const std::string& message) override;
    void OnInterstitialVideoPlayFailed(const std::string& placement, const std::string& message) override;
    void OnBannerLoaded(const std::string& placement) override;
    void OnBannerLoadFailed(const std::string& placement, const std::string& message) override;
    void OnBannerClicked(const std::string& placement) override;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void ShowBannerLater();
    vd::Connection topOnHeard_;
    vd::Connection sceneLoadedHeard_;
};
