#include "ads/ToponAdsManager.h"

#include "platform/AdServices.h"
#include "platform/AdSettings.h"
#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"

using vd::GAAdAction;
using vd::GAAdType;

namespace {
// The log names a placement by its setting and whether it is set, never by its value.
std::string PlacementLabel(const char* settingKey) {
    return std::string(settingKey) + " " + vd::AdSettings::Describe(settingKey);
}
// Setting keys for the log labels. The constructor reads the identifiers through the same keys
// written out again, so a renamed setting must change in both places.
constexpr const char* kReward = "topon.reward_placement";
constexpr const char* kInterstitial = "topon.interstitial_placement";
constexpr const char* kBanner = "topon.banner_placement";
}  // namespace

// The pacing limits belong to the base class, so they are assigned in the body rather than in the
// initialiser list. Both are in seconds.
ToponAdsManager::ToponAdsManager()
    : AppId(vd::AdSettings::Id("topon.app_id")),
      AppKey(vd::AdSettings::Id("topon.app_key")),
      bannerPlacementId(vd::AdSettings::Id("topon.banner_placement")),
      interstitialPlacementId(vd::AdSettings::Id("topon.interstitial_placement")),
      rewardPlacementId(vd::AdSettings::Id("topon.reward_placement")) {
    LoopInterstitialCD = 60;
    TouchInterstitialCD = 10;
}

// The height is cut to a whole pixel, not rounded: a 1080 pixel wide screen gives 1080 / 6.4 =
// 168.75, so 168.
std::pair<int, int> ToponAdsManager::BannerSize(int screenWidth) {
    return {screenWidth, static_cast<int>(screenWidth / 6.4)};
}

// Listening comes before InitSdk so that no notification raised during start-up is lost. The first
// loads are requested straight away, without waiting for an answer from the service.
void ToponAdsManager::InitSDK() {
    vd::TopOnMediation& sdk = vd::AdServices::TopOn();
    topOnHeard_ = sdk.Listen(*this);
    sdk.SetLogDebug(false);
    sdk.InitSdk(AppId, AppKey);
    InitRewardAds();
    InitInterstitialAds();
    StartLoopInterstitial();
    StartTouchInterstitial();
    loadBannerAd();
    if (initScenBanner) ShowBannerLater();
    sceneLoadedHeard_ = vd::SceneManager::SceneLoaded().Connect([this](vd::Scene&) { ShowBannerLater(); });
}

// The wait goes through Invoke, so the call returns at once and the banner appears five seconds
// later. Each scene load starts its own wait.
void ToponAdsManager::ShowBannerLater() {
    Invoke(5, [this] {
        ShowBannerAds();
        vd::Log::Info("Show Banner Success!");
    });
}

// The scene handler captures this object, and the service calls it as a listener, so both
// connections are cut before the base class tears down.
void ToponAdsManager::OnDestroy() {
    topOnHeard_.Disconnect();
    sceneLoadedHeard_.Disconnect();
    BaseAdsManager::OnDestroy();
}

void ToponAdsManager::Update() {
    WatchPlayer();
    ProcessLoopInterstitial();
    if (TouchFlag) ProcessTouchInterstitial();
}

// --- banner --------------------------------------------------------------------

void ToponAdsManager::loadBannerAd() {
    const vd::Vec2 screen = vd::Camera::ScreenSize();
    // A 1080 by 1920 screen asks for "1080x168" with an adaptive width of "1080" in portrait. A
    // square screen counts as portrait too.
    const auto [w, h] = BannerSize(static_cast<int>(screen.x));
    vd::TopOnExtras extras{{vd::kTopOnBannerSize, std::to_string(w) + "x" + std::to_string(h)},
                           {vd::kTopOnInlineAdaptiveWidth, std::to_string(w)},
                           {vd::kTopOnInlineAdaptiveOrientation, screen.y >= screen.x ? "portrait" : "landscape"}};
    vd::AdServices::TopOn().LoadBanner(bannerPlacementId, extras);
}

void ToponAdsManager::ShowBannerAds() { vd::AdServices::TopOn().ShowBanner(bannerPlacementId, vd::kTopOnBannerBottom); }

void ToponAdsManager::OnBannerLoaded(const std::string&) {
    SendAdEvent(GAAdAction::Show, GAAdType::Banner, "Banner");
    vd::Log::Info("Developer callback onAdLoad :" + PlacementLabel(kBanner));
}

void ToponAdsManager::OnBannerLoadFailed(const std::string&, const std::string&) {
    SendAdEvent(GAAdAction::FailedShow, GAAdType::Banner, "Banner");
}

void ToponAdsManager::OnBannerClicked(const std::string&) {
    SendAdEvent(GAAdAction::Clicked, GAAdType::Banner, "Banner");
    vd::Log::Info("Developer callback onAdClick :" + PlacementLabel(kBanner));
}

// --- rewarded videos -----------------------------------------------------------

void ToponAdsManager::InitRewardAds() {
    LoadRewardAds();
    vd::Log::Info("Init Reward Ads Success!");
}

void ToponAdsManager::LoadRewardAds() { LoadVideo(rewardPlacementId); }

// Shared by the first load, the delayed retry and the reload after a video closes or fails to
// play.
void ToponAdsManager::LoadVideo(const std::string& placementId) {
    vd::AdServices::TopOn().LoadRewardedVideo(placementId, {{vd::kTopOnUserId, "test_user_id"}});
}

void ToponAdsManager::PlayerRewardAds() { vd::AdServices::TopOn().ShowRewardedVideo(rewardPlacementId, {}); }

// The answer depends on the placement alone: one video serves every reward type, and reType
// appears only in the log.
bool ToponAdsManager::RewardedAdsIsReady(RewardType reType) {
    const bool ready = vd::AdServices::TopOn().HasRewardedVideoReady(rewardPlacementId);
    vd::Log::Info("Reward " + RewardTypeName(reType) + " is Ready? : " + (ready ? "True" : "False"));
    vd::Log::Info("Reward PlacementId:" + PlacementLabel(kReward));
    return ready;
}

void ToponAdsManager::OnRewardedVideoLoaded(const std::string&) { retryAttempt = 0; }

void ToponAdsManager::OnRewardedVideoLoadFailed(const std::string& placement, const std::string& message) {
    const std::string label = PlacementLabel(kReward);
    vd::Log::Info("Reward Ads Load Fail： " + message);
    vd::Log::Info("Reward Ads Load Fail Reward： " + RewardTypeName(rewardType));
    vd::Log::Info("Reward Ads Load Fail Id： " + label);
    // Raised before the delay is computed, so the first failure passes 1 to RetryDelay, not 0.
    ++retryAttempt;
    // The placement and label are captured by value because the retry runs after this notification
    // has returned, when the reference parameter may no longer be valid.
    Invoke(RetryDelay(retryAttempt), [this, placement, label] {
        vd::Log::Info("Video Reward Retry Load Reward! " + label);
        LoadVideo(placement);
    });
    SendAdEvent(GAAdAction::FailedShow, GAAdType::RewardedVideo, GetGAPlacementByRewardType());
}

void ToponAdsManager::OnRewardedVideoPlayStart(const std::string&) {
    StopTime();
    SendAdEvent(GAAdAction::Show, GAAdType::RewardedVideo, GetGAPlacementByRewardType());
}

// Loads again at once, without the back-off, which applies only to failed loads.
void ToponAdsManager::OnRewardedVideoPlayFailed(const std::string& placement, const std::string& message) {
    vd::Log::Info("Reward Ads Play Fail： " + message);
    vd::Log::Info("Reward Ads Play Fail Reward： " + RewardTypeName(rewardType));
    vd::Log::Info("Reward Ads Play Fail Id： " + PlacementLabel(kReward));
    SendAdEvent(GAAdAction::FailedShow, GAAdType::RewardedVideo, GetGAPlacementByRewardType());
    LoadVideo(placement);
}

void ToponAdsManager::OnRewardedVideoClicked(const std::string&) {
    SendAdEvent(GAAdAction::Clicked, GAAdType::RewardedVideo, GetGAPlacementByRewardType());
}

// The reward is granted on this notification and not on closing, so a video that closes without it
// pays nothing. The type comes from the inherited rewardType, since the service reports only a
// placement.
void ToponAdsManager::OnRewardedVideoReward(const std::string&) { ProcessGetReward(rewardType); }

// Ends the pause begun in OnRewardedVideoPlayStart, then fetches the next video, as the one just
// shown is used up.
void ToponAdsManager::OnRewardedVideoClosed(const std::string& placement) {
    ResetTime();
    LoadVideo(placement);
}

// --- interstitials -------------------------------------------------------------

void ToponAdsManager::InitInterstitialAds() { LoadInterstitialAds(); }

void ToponAdsManager::LoadInterstitialAds() {
    vd::AdServices::TopOn().LoadInterstitial(interstitialPlacementId, {{vd::kTopOnRewardedAsInterstitial, "0"}});
    vd::Log::Info("Auto Load Interstitial Success!");
}

bool ToponAdsManager::InterstitialAdsIsReady() {
    return vd::AdServices::TopOn().HasInterstitialReady(interstitialPlacementId);
}

// Does nothing when no interstitial is ready. It requests no load either, since the load, close
// and failure notifications already do that.
void ToponAdsManager::ShowInterstitial() {
    if (InterstitialAdsIsReady()) vd::AdServices::TopOn().ShowInterstitial(interstitialPlacementId, {});
}

void ToponAdsManager::GameStartShowInterstitial() { BaseAdsManager::GameStartShowInterstitial(); }

void ToponAdsManager::OnInterstitialLoaded(const std::string&) {
    retryAttempt = 0;
    vd::Log::Info("Developer callback onInterstitialAdLoad :" + PlacementLabel(kInterstitial));
}

void ToponAdsManager::OnInterstitialLoadFailed(const std::string&, const std::string& message) {
    vd::Log::Info("加载插页广告失败" + message);
    // The same counter as for rewarded videos: after two failed rewarded loads with no success
    // since, a first interstitial failure counts as attempt 3 and waits accordingly.
    ++retryAttempt;
    SendAdEvent(GAAdAction::FailedShow, GAAdType::Interstitial, "Interstitial");
    Invoke(RetryDelay(retryAttempt), [this] { LoadInterstitialAds(); });
}

void ToponAdsManager::OnInterstitialShown(const std::string&) {
    StopTime();
    SendAdEvent(GAAdAction::Show, GAAdType::Interstitial, "Interstitial");
}

void ToponAdsManager::OnInterstitialClicked(const std::string&) {
    SendAdEvent(GAAdAction::Clicked, GAAdType::Interstitial, "Interstitial");
}

// Undoes the StopTime of OnInterstitialShown before the next interstitial is requested.
void ToponAdsManager::OnInterstitialClosed(const std::string&) {
    vd::Log::Info("关闭插页广告");
    ResetTime();
    LoadInterstitialAds();
}

void ToponAdsManager::OnInterstitialShowFailed(const std::string&, const std::string&) {
    SendAdEvent(GAAdAction::FailedShow, GAAdType::Interstitial, "Interstitial");
    LoadInterstitialAds();
}

void ToponAdsManager::OnInterstitialVideoPlayFailed(const std::string&, const std::string&) {
    SendAdEvent(GAAdAction::FailedShow, GAAdType::Interstitial, "Interstitial");
    LoadInterstitialAds();
}
