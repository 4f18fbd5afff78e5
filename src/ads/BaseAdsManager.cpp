#include "ads/BaseAdsManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "data/Data.h"
#include "platform/Application.h"
#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PointerInput.h"
#include "platform/Time.h"
#include "ui/InterstitialHold.h"

float BaseAdsManager::INTER_ADS = 60;
int BaseAdsManager::START_ADS_LV = 2;
BaseAdsManager::RewardType BaseAdsManager::rewardType = BaseAdsManager::RewardType::Null;

namespace {
// The result is a view into the caller's text, so it must not outlive it; text of blanks alone
// gives an empty view.
std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

// The whole trimmed text must be a number: " 45 " gives 45, while "30s" and "" fail and leave
// `out` untouched. Infinity and NaN are refused too; a NaN cooldown would never equal itself, and
// ProcessLoopInterstitial would restart its count on every call.
bool ParseFloat(std::string_view text, float& out) {
    text = Trim(text);
    float v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || text.empty() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// from_chars accepts no leading plus, so one is removed first: "+3" gives 3. "2.5" fails because
// of the unread rest, and a value too large for int fails as out of range.
bool ParseInt(std::string_view text, int& out) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || text.empty()) return false;
    out = v;
    return true;
}

// Stream output drops trailing zeros: 30 is written "30", where std::to_string would give
// "30.000000".
std::string FormatFloat(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}
}  // namespace

void BaseAdsManager::Awake() {
    if (!IsInstance()) {
        // A second manager (another scene holding the template) removes itself at once.
        gameObject().SetActive(false);
        vd::GameObject::Destroy(&gameObject());
        return;
    }
    vd::Time::SetTargetFrameRate(30);
    vd::Analytics::Initialize();
    remoteConfigsHeard_ = vd::Analytics::RemoteConfigsUpdated().Connect([this] { MyOnRemoteConfigsUpdateFunction(); });
    pausedHeard_ = vd::Application::Paused().Connect([this](bool paused) { OnApplicationPauseOnAds(paused); });
    InitSDK();
    vd::GameObject::DontDestroyOnLoad(&gameObject());
    vd::Log::Info("Base Ads Manager Init Success!");
    // Values that arrived before this manager existed still set its pacing.
    if (vd::Analytics::IsRemoteConfigsReady()) MyOnRemoteConfigsUpdateFunction();
}

// Until this runs originTimeScale holds its initial 1. The scale in force at this moment is the
// one restored after ads and pauses.
void BaseAdsManager::Start() { originTimeScale = vd::Time::timeScale(); }

void BaseAdsManager::OnDestroy() {
    // A duplicate that Awake turned away leaves here, so that its end does not unregister the
    // manager still in use.
    if (!IsInstance()) return;
    remoteConfigsHeard_.Disconnect();
    pausedHeard_.Disconnect();
    Unregister();
}

bool BaseAdsManager::RewardedAdsIsReady(RewardType) { return false; }

void BaseAdsManager::ShowRewardAds(RewardType type, std::function<void()> action) {
    rewardType = type;
    rewardCallback = std::move(action);
    interstitialWaiting_ = false;  // no interstitial straight after the video the player asked for
    PlayerRewardAds();
}

std::string BaseAdsManager::PlacementName(RewardType type) {
    switch (type) {
        case RewardType::Null: return "";
        case RewardType::GetMoney: return "Get_Money";
        case RewardType::DoubleMoney: return "Double_Money";
        case RewardType::GetSkin: return "Get_Skin";
        case RewardType::Revive: return "Revive";
        case RewardType::ExtraBonus: return "Extra_Bonus";
        case RewardType::SkipLevel: return "Skip_Level";
    }
    return "";
}

std::string BaseAdsManager::RewardTypeName(RewardType type) {
    switch (type) {
        case RewardType::Null: return "Null";
        case RewardType::GetMoney: return "GetMoney";
        case RewardType::DoubleMoney: return "DoubleMoney";
        case RewardType::GetSkin: return "GetSkin";
        case RewardType::Revive: return "Revive";
        case RewardType::ExtraBonus: return "ExtraBonus";
        case RewardType::SkipLevel: return "SkipLevel";
    }
    // Reached only by a value outside the enum, which is shown as its number.
    return std::to_string(static_cast<int32_t>(type));
}

std::string BaseAdsManager::GetGAPlacementByRewardType() const { return PlacementName(rewardType); }

void BaseAdsManager::StopTime() {
    adHoldsTime_ = true;
    vd::Time::SetTimeScale(0);
    vd::AudioBackend::Current().PauseAll(true);
}

void BaseAdsManager::ResetTime() {
    adHoldsTime_ = false;
    // If the ad closes while the app is in the background, only the flag is cleared here; the
    // later resume finds adHoldsTime_ false and restores clock and audio. In the opposite order,
    // the resume leaves them held and this method restores them when the ad closes.
    if (appPaused_) return;  // coming back from the background releases the game
    vd::Time::SetTimeScale(originTimeScale);
    vd::AudioBackend::Current().PauseAll(false);
}

void BaseAdsManager::OnApplicationPauseOnAds(bool isPaused) {
    appPaused_ = isPaused;
    if (isPaused) {
        vd::Time::SetTimeScale(0);
        vd::AudioBackend::Current().PauseAll(true);
    } else if (!adHoldsTime_) {
        // An ad still on screen keeps the game held until it closes.
        vd::Time::SetTimeScale(originTimeScale);
        vd::AudioBackend::Current().PauseAll(false);
    }
}

void BaseAdsManager::MyOnRemoteConfigsUpdateFunction() {
    float inter = INTER_ADS;
    const std::string interText = vd::Analytics::GetRemoteConfigsValueAsString("INTER_ADS", "30");
    if (!ParseFloat(interText, inter)) {
        vd::Log::Warn("Remote value INTER_ADS '" + interText + "' is not a number; pacing unchanged");
        return;
    }
    // Stored before the level is read, so an unreadable START_ADS_LV still leaves the new cooldown
    // in force, whereas an unreadable INTER_ADS leaves both values as they were.
    INTER_ADS = inter;
    int start = START_ADS_LV;
    const std::string startText = vd::Analytics::GetRemoteConfigsValueAsString("START_ADS_LV", "3");
    if (!ParseInt(startText, start)) {
        vd::Log::Warn("Remote value START_ADS_LV '" + startText + "' is not a whole number; kept " +
                      std::to_string(START_ADS_LV));
        return;
    }
    START_ADS_LV = start;
    vd::Log::Info(FormatFloat(INTER_ADS) + "_" + std::to_string(START_ADS_LV));
}

void BaseAdsManager::StartLoopInterstitial() {
    _loopInterstitialTimer = 0;
    _startLoopInterstitialAds = true;
}

void BaseAdsManager::ProcessLoopInterstitial() {
    if (!_startLoopInterstitialAds) return;
    // LoopInterstitialCD is a plain copy of INTER_ADS, so the exact comparison differs only after
    // a real change. An adapter's own starting value lasts until the first call that gets this
    // far.
    if (LoopInterstitialCD != INTER_ADS) {
        // Every new cooldown starts its count afresh.
        _loopInterstitialTimer = 0;
        _startLoopInterstitialAds = true;
        LoopInterstitialCD = INTER_ADS;
    }
    _loopInterstitialTimer += vd::Time::deltaTime();
}

void BaseAdsManager::StartTouchInterstitial() {
    _touchInterstitialTimer = 0;
    _startTouchInterstitialAds = true;
}

// With START_ADS_LV at 2, stored index 0 is level 1 and gives false; index 1 is level 2 and gives
// true.
bool BaseAdsManager::InterstitialsStarted() { return Data::Get(keys::CurrentLevel) + 1 >= START_ADS_LV; }

void BaseAdsManager::HoldInterstitials(const void* owner) { InterstitialHold::Hold(owner); }
void BaseAdsManager::ReleaseInterstitials(const void* owner) { InterstitialHold::Release(owner); }
bool BaseAdsManager::InterstitialsHeld() { return InterstitialHold::Any(); }
bool BaseAdsManager::InterstitialAllowed() { return InterstitialsStarted() && !InterstitialsHeld(); }

void BaseAdsManager::WatchPlayer() {
    touchedThisFrame_ = PointerTouched();
    // Unscaled: the player's hand moves at the same speed whatever the game's time scale.
    sinceInput_ = touchedThisFrame_ ? 0.0f : sinceInput_ + vd::Time::unscaledDeltaTime();
    if (!interstitialWaiting_ || !PlayerQuiet()) return;
    interstitialWaiting_ = false;
    // The screen may have changed while the player was busy (a popup opened, say).
    if (InterstitialAllowed() && !adHoldsTime_) ShowPacedInterstitial();
}

void BaseAdsManager::ProcessTouchInterstitial() {
    if (!TouchFlag || !_startTouchInterstitialAds) return;
    _touchInterstitialTimer += vd::Time::deltaTime();
    if (touchedThisFrame_) _touchInterstitialTimer = 0;
    // Idle time spent reading a tutorial, an end screen or a popup, or on the first levels,
    // is not the player walking away: the count starts again when the screen is free.
    if (!InterstitialAllowed()) _touchInterstitialTimer = 0;
    if (_touchInterstitialTimer > TouchInterstitialCD) {
        _touchInterstitialTimer = 0;
        _loopInterstitialTimer = 0;
        ShowInterstitial();
    }
}

bool BaseAdsManager::PointerTouched() {
    const vd::PointerInput* input = vd::PointerInput::Current();
    const bool held = input && input->down();
    // Held now covers a press this frame; held last frame but not now is a release this frame.
    bool touched = held || pointerHeldLastFrame_;
    pointerHeldLastFrame_ = held;
    if (input) {
        const vd::Vec2 at = input->position();
        touched = touched || at.x != pointerLastX_ || at.y != pointerLastY_;
        pointerLastX_ = at.x;
        pointerLastY_ = at.y;
    }
    return touched;
}

void BaseAdsManager::GameStartShowInterstitial() {
    // Declined requests keep the loop time, so the first allowed request may show one.
    if (!InterstitialAllowed()) return;
    if (_loopInterstitialTimer > LoopInterstitialCD) {
        // The request usually comes from the player's own tap (Continue, Home): the ad waits
        // until the hand has left the screen, so the next tap cannot land on it.
        if (!PlayerQuiet()) {
            interstitialWaiting_ = true;
            return;
        }
        ShowPacedInterstitial();
    }
}

void BaseAdsManager::ShowPacedInterstitial() {
    _loopInterstitialTimer = 0;
    ShowInterstitial();
    vd::Log::Info("_loopInterstitialTimer > LoopInterstitialCD");
}

void BaseAdsManager::ProcessGetReward(RewardType reward) {
    // The request is settled before its action runs, so an action that asks for
    // another video keeps that new request pending.
    std::function<void()> action = reward != RewardType::Null ? rewardCallback : nullptr;
    rewardType = RewardType::Null;
    // A rewarded video counts as an ad break: the next paced interstitial waits a full cooldown
    // from here.
    _loopInterstitialTimer = 0;
    if (action) action();
}

float BaseAdsManager::RetryDelay(int attempt) {
    // One failure gives 2 seconds, three give 8, and six or more give 64; zero or a negative count
    // gives 1.
    return static_cast<float>(std::pow(2.0, std::min(6, std::max(0, attempt))));
}

void BaseAdsManager::SendAdEvent(vd::GAAdAction action, vd::GAAdType type, const std::string& placement) const {
    vd::Analytics::AdEvent(action, type, GaSdkName(), placement);
}

void BaseAdsManager::RaiseCloseInterstitial() { onCloseInterstitial.Raise(); }
