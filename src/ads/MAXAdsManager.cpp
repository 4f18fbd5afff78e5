#include "ads/MAXAdsManager.h"

#include <algorithm>
#include <cmath>

#include "platform/AdServices.h"
#include "platform/AdSettings.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"

using vd::GAAdAction;
using vd::GAAdType;

MAXAdsManager::MAXAdsManager()
    : SDK_KEY_STR(vd::AdSettings::Id("max.sdk_key")),
      openScreenAppId(vd::AdSettings::Id("max.open_unit")),
      interstitialAdsAppId(vd::AdSettings::Id("max.interstitial_unit")),
      bannerAppid(vd::AdSettings::Id("max.banner_unit")),
      rewardedAppId(vd::AdSettings::Id("max.rewarded_unit")) {
    // Holds only until ProcessLoopInterstitial first runs with the loop started and takes over
    // INTER_ADS, for example 60 in place of 40.
    LoopInterstitialCD = 40;
    TouchInterstitialCD = 10;
}

void MAXAdsManager::InitSDK() {
    vd::MaxMediation& sdk = vd::AdServices::Max();
    if (sdk.IsInitialized()) return;
    // Listening begins before the service is started, so the notice that it is ready cannot be
    // missed.
    maxHeard_ = sdk.Listen(*this);
    sdk.SetSdkKey(SDK_KEY_STR);
    sdk.InitializeSdk();
}

void MAXAdsManager::Start() {
    BaseAdsManager::Start();
    vd::Analytics::SubscribeMaxImpressions();
}

void MAXAdsManager::OnDestroy() {
    // The scene handler captures this object, so it has to be disconnected before the object is
    // gone.
    maxHeard_.Disconnect();
    sceneLoadedHeard_.Disconnect();
    BaseAdsManager::OnDestroy();
}

void MAXAdsManager::OnSdkInitialized() {
    vd::Log::Info(GaSdkName() + " SDK Init Success!");
    InitializeInterstitialAds();
    // The timers start only once the service is ready; until then the two pacing steps in Update
    // return without counting.
    StartLoopInterstitial();
    StartTouchInterstitial();
    InitializeRewardedAds();
    InitializeBannerAds();
}

void MAXAdsManager::Update() {
    nointernetCD = std::min(3.0f, std::max(0.0f, nointernetCD + vd::Time::deltaTime()));
    WatchPlayer();
    ProcessLoopInterstitial();
    if (TouchFlag) ProcessTouchInterstitial();
}

// --- banner --------------------------------------------------------------------

void MAXAdsManager::InitializeBannerAds() {
    vd::MaxMediation& sdk = vd::AdServices::Max();
    sdk.CreateBanner(bannerAppid, vd::MaxBannerPosition::BottomCenter);
    sdk.SetBannerBackgroundColor(bannerAppid, vd::MaxColor{0, 0, 0, 1});
    // The banner is created hidden. It is shown 5 seconds after a scene load that follows this
    // call.
    sdk.HideBanner(bannerAppid);
    // If the service reports its start again, a second handler would schedule two shows for each
    // scene load.
    if (!sceneLoadedHeard_.Connected())
        sceneLoadedHeard_ = vd::SceneManager::SceneLoaded().Connect([this](vd::Scene&) {
            Invoke(5, [this] {
                vd::AdServices::Max().ShowBanner(bannerAppid);
                vd::Log::Info("Show Banner Success!");
            });
        });
    vd::Log::Info("InitializeBannerAds Success!");
}

void MAXAdsManager::OnBannerAdLoaded(const std::string&, const vd::MaxAdInfo&) {
    SendAdEvent(GAAdAction::Show, GAAdType::Banner, "Banner");
}

void MAXAdsManager::OnBannerAdLoadFailed(const std::string&, const vd::MaxErrorInfo&) {
    SendAdEvent(GAAdAction::FailedShow, GAAdType::Banner, "Banner");
    // The ad unit is a setting and stays out of the log; the line says whether it is set.
    vd::Log::Info("Load Banner Failed! " + vd::AdSettings::Describe("max.banner_unit"));
}

void MAXAdsManager::OnBannerAdClicked(const std::string&, const vd::MaxAdInfo&) {
    SendAdEvent(GAAdAction::Clicked, GAAdType::Banner, "Banner");
}

// --- rewarded videos -----------------------------------------------------------

void MAXAdsManager::InitializeRewardedAds() { LoadRewardedAd(); }

void MAXAdsManager::LoadRewardedAd() { vd::AdServices::Max().LoadRewardedAd(rewardedAppId); }

bool MAXAdsManager::RewardedAdsIsReady() { return vd::AdServices::Max().IsRewardedAdReady(rewardedAppId); }

bool MAXAdsManager::RewardedAdsIsReady(RewardType) { return RewardedAdsIsReady(); }

void MAXAdsManager::PlayerRewardAds() {
    // Asked once, before the show, so that the log reports the same answer that decided it.
    const bool ready = RewardedAdsIsReady();
    if (ready) vd::AdServices::Max().ShowRewardedAd(rewardedAppId, "", "");
    vd::Log::Info(std::string("Reward is Loaded? :") + (ready ? "True" : "False") + " " + RewardTypeName(rewardType));
    vd::Log::Info("Show reward ads success!" + RewardTypeName(rewardType));
}

// The failure count is shared with the interstitials, so a successful load of either kind resets
// the delay for both.
void MAXAdsManager::OnRewardedAdLoaded(const std::string&, const vd::MaxAdInfo&) { retryAttempt = 0; }

void MAXAdsManager::OnRewardedAdLoadFailed(const std::string&, const vd::MaxErrorInfo&) {
    // Counted before the delay is worked out, so the first failure waits 2 seconds and the next 4,
    // up to 64.
    ++retryAttempt;
    Invoke(RetryDelay(retryAttempt), [this] { LoadRewardedAd(); });
}

void MAXAdsManager::OnRewardedAdDisplayed(const std::string&, const vd::MaxAdInfo&) {
    // The game is stopped when the video really appears and not when it is requested, so a request
    // that shows nothing never freezes it.
    StopTime();
    SendAdEvent(GAAdAction::Show, GAAdType::RewardedVideo, GetGAPlacementByRewardType());
}

// Needs no ResetTime, because StopTime runs only from the displayed notices.
void MAXAdsManager::OnRewardedAdFailedToDisplay(const std::string&, const vd::MaxErrorInfo&, const vd::MaxAdInfo&) {
    SendAdEvent(GAAdAction::FailedShow, GAAdType::RewardedVideo, GetGAPlacementByRewardType());
    LoadRewardedAd();
}

void MAXAdsManager::OnRewardedAdClicked(const std::string&, const vd::MaxAdInfo&) {
    SendAdEvent(GAAdAction::Clicked, GAAdType::RewardedVideo, GetGAPlacementByRewardType());
}

void MAXAdsManager::OnRewardedAdHidden(const std::string&, const vd::MaxAdInfo&) {
    // Hiding grants nothing by itself; the pending action runs only from
    // OnRewardedAdReceivedReward.
    ResetTime();
    LoadRewardedAd();
}

void MAXAdsManager::OnRewardedAdReceivedReward(const std::string&, const vd::MaxAdInfo&) {
    // rewardType is passed by value, so ProcessGetReward can clear the static and still know which
    // reward was earned. From then on the placement reads "" until another request.
    ProcessGetReward(rewardType);
}

// --- interstitials -------------------------------------------------------------

void MAXAdsManager::InitializeInterstitialAds() { LoadInterstitial(); }

void MAXAdsManager::LoadInterstitial() { vd::AdServices::Max().LoadInterstitial(interstitialAdsAppId); }

// The base class calls this from both its idle rule and its paced request, after it has restarted
// the timers.
void MAXAdsManager::ShowInterstitial() { vd::AdServices::Max().ShowInterstitial(interstitialAdsAppId); }

void MAXAdsManager::GameStartShowInterstitial() { BaseAdsManager::GameStartShowInterstitial(); }

void MAXAdsManager::OnInterstitialLoaded(const std::string&, const vd::MaxAdInfo&) {
    vd::Log::Info("开始加载插页广告");
    retryAttempt = 0;
}

void MAXAdsManager::OnInterstitialLoadFailed(const std::string&, const vd::MaxErrorInfo& error) {
    vd::Log::Info("加载插页广告失败" + error.message);
    ++retryAttempt;
    SendAdEvent(GAAdAction::FailedShow, GAAdType::Interstitial, "Interstitial");
    Invoke(RetryDelay(retryAttempt), [this] { LoadInterstitial(); });
}

void MAXAdsManager::OnInterstitialDisplayed(const std::string&, const vd::MaxAdInfo&) {
    StopTime();
    SendAdEvent(GAAdAction::Show, GAAdType::Interstitial, "Interstitial");
}

void MAXAdsManager::OnInterstitialClicked(const std::string&, const vd::MaxAdInfo&) {
    SendAdEvent(GAAdAction::Clicked, GAAdType::Interstitial, "Interstitial");
}

void MAXAdsManager::OnInterstitialAdFailedToDisplay(const std::string&, const vd::MaxErrorInfo& error,
                                                    const vd::MaxAdInfo&) {
    // The message says that playing the interstitial failed, followed by the name of the error
    // code.
    vd::Log::Info(std::string("播放插页广告失败") + vd::MaxErrorCodeName(error.code));
    SendAdEvent(GAAdAction::FailedShow, GAAdType::Interstitial, "Interstitial");
    LoadInterstitial();
}

void MAXAdsManager::OnInterstitialHidden(const std::string&, const vd::MaxAdInfo&) {
    vd::Log::Info("关闭插页广告");
    // The clock is released before listeners are told, so what they start on closing does not run
    // in a game still held by this ad.
    ResetTime();
    LoadInterstitial();
    RaiseCloseInterstitial();
}
