// The one object the game talks to for ads. Screens ask for a rewarded video
// with a reward kind and an action that runs only when the reward is granted
// (ShowRewardAds), and the level transitions ask for an interstitial, which
// the pacing rules may decline (GameStartShowInterstitial). The manager holds
// the rules that do not depend on the mediation service: the pending reward and
// its grant, holding the game still while an ad covers the screen, the two
// remote-configured pacing values, the analytics placement of each reward, and
// the interstitial pacing (a play-time loop, an idle-touch timer and the paced
// request). Two adapters derive from it, MAXAdsManager and ToponAdsManager; the
// start-up scene creates exactly one, which survives every scene change.
// Instance() is null until it exists, and callers check for that.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Analytics.h"
#include "platform/Component.h"
#include "platform/Singleton.h"

class BaseAdsManager : public vd::Component, public vd::Singleton<BaseAdsManager, vd::SingletonRule::FirstStays> {
public:
    enum class RewardType : int32_t {
        Null = 0,
        GetMoney = 1,
        DoubleMoney = 2,
        GetSkin = 3,
        Revive = 4,
        ExtraBonus = 5,
        SkipLevel = 6
    };

    // Minimum play time between two paced interstitials; the remote value "INTER_ADS" replaces it.
    static float INTER_ADS;
    // Level from which ads were meant to start; the remote value "START_ADS_LV" replaces it.
    static int START_ADS_LV;
    // The reward of the rewarded ad now being requested; Null when none is pending.
    static RewardType rewardType;

    // The global time scale when the manager started; restored after every ad.
    float originTimeScale = 1;
    // What to run when the pending reward is granted.
    std::function<void()> rewardCallback;
    // Raised each time an interstitial is closed (by the adapters that report it).
    vd::Signal<> onCloseInterstitial;
    // While true the idle-touch interstitial rule runs.
    bool TouchFlag = true;

    // Pacing state, shared by both adapters.
    bool _startLoopInterstitialAds = false;
    float LoopInterstitialCD = 60;
    float _loopInterstitialTimer = 0;
    bool _startTouchInterstitialAds = false;
    float TouchInterstitialCD = 10;
    float _touchInterstitialTimer = 0;
    // Consecutive failed loads, for the retry back-off.
    int retryAttempt = 0;

    // The ad network name analytics ad events carry.
    virtual std::string GaSdkName() const { return "admob"; }
    // Starts the mediation service.
    virtual void InitSDK() {}
    // Shows an interstitial if the service has one.
    virtual void ShowInterstitial() {}
    virtual int ReturnADStartLvl() { return START_ADS_LV; }
    // Shows a rewarded video for the pending reward.
    virtual void PlayerRewardAds() {}
    virtual bool RewardedAdsIsReady(RewardType reType);
    // Suppresses an app-open ad; the start-up scene calls it once its wait is over.
    virtual void NotShowOpenAd() {}
    // An interstitial requested at a level transition; shown only when the loop cooldown has passed.
    virtual void GameStartShowInterstitial();

    // Asks for a rewarded video; `action` runs only when the reward is granted.
    virtual void ShowRewardAds(RewardType type, std::function<void()> action);
    // The analytics placement of the pending reward ("" when none is pending).
    std::string GetGAPlacementByRewardType() const;
    static std::string PlacementName(RewardType type);
    // The reward kind's name as logs show it ("SkipLevel").
    static std::string RewardTypeName(RewardType type);

    // A full-screen ad starts: time scale 0 and audio paused.
    void StopTime();
    // A full-screen ad has gone: the start time scale back and audio resumed.
    void ResetTime();
    void OnApplicationPauseOnAds(bool isPaused);
    void SetTouchFlag(bool flag) { TouchFlag = flag; }
    // Takes the pacing values from the remote configuration.
    void MyOnRemoteConfigsUpdateFunction();

    // Seconds the pointer must have been left alone (not held, not pressed, not moved) before
    // an interstitial may open: a tap on its way must not land on the ad.
    static constexpr float kQuietSeconds = 1.0f;
    // Watches the player's pointer and opens a paced interstitial that was waiting for the
    // player to be still; the adapters run it every frame before the pacing steps.
    void WatchPlayer();
    // True when the pointer has not been held, pressed or moved for kQuietSeconds.
    bool PlayerQuiet() const { return sinceInput_ >= kQuietSeconds; }
    // A paced interstitial was due while the player was touching the screen and opens once
    // they have been still for kQuietSeconds (if it is still allowed then).
    bool InterstitialWaiting() const { return interstitialWaiting_; }

    // Pacing steps, run by the adapters.
    void StartLoopInterstitial();
    void ResetLoopInterstitial() { _loopInterstitialTimer = 0; }
    void ProcessLoopInterstitial();
    void StartTouchInterstitial();
    void ResetTouchInterstitial() { _touchInterstitialTimer = 0; }
    void ProcessTouchInterstitial();
    // The service reports the reward earned: runs the pending action once.
    void ProcessGetReward(RewardType reward);

    // Seconds before the next load after `attempt` consecutive failures: 2^min(6, attempt).
    static float RetryDelay(int attempt);

    // True while a full-screen ad holds the game still.
    bool AdHoldsTime() const { return adHoldsTime_; }

    // True when the level being played is at or past START_ADS_LV (levels count from 1 for
    // the player; the stored level index from 0): before it the game shows no interstitial.
    static bool InterstitialsStarted();
    // A screen that waits for the player (a popup, a tutorial step) holds the interstitials
    // back while it is shown; each owner holds once and releases its own hold.
    static void HoldInterstitials(const void* owner);
    static void ReleaseInterstitials(const void* owner);
    static bool InterstitialsHeld();
    // Whether an interstitial may cover the screen now: the level has reached START_ADS_LV
    // and no screen waiting for the player holds them.
    static bool InterstitialAllowed();

protected:
    // The single-instance guard, then the service start.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // Reports an ad event under this adapter's network name.
    void SendAdEvent(vd::GAAdAction action, vd::GAAdType type, const std::string& placement) const;
    void RaiseCloseInterstitial();

private:
    // True when the primary pointer is held, went down or went up in this frame, or moved
    // since the last frame (a mouse on its way to a button is a player who is there).
    bool PointerTouched();
    // Opens the paced interstitial now, resetting the loop count.
    void ShowPacedInterstitial();
    bool pointerHeldLastFrame_ = false;
    bool touchedThisFrame_ = false;
    float sinceInput_ = kQuietSeconds;  // unscaled seconds since the pointer was last touched
    bool interstitialWaiting_ = false;
    float pointerLastX_ = 0, pointerLastY_ = 0;
    vd::Connection remoteConfigsHeard_;
    vd::Connection pausedHeard_;
    bool adHoldsTime_ = false;
    bool appPaused_ = false;
};
