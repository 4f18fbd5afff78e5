/*
 * Passes the game's requests to the network it owns and turns the notices that come back into
 * calls on the connected listeners. Requests return nothing about their outcome; answers arrive
 * through the sink at Dispatch, which picks the callback by ad kind and then by event. The
 * initialized flag is only reported: loads and shows go to the network whether or not
 * InitializeSdk has finished.
 */
#include "platform/SimulatedMax.h"

#include <algorithm>

#include "platform/Log.h"

namespace vd {

const char* MaxErrorCodeName(MaxErrorCode code) {
    switch (code) {
        case MaxErrorCode::Unspecified: return "Unspecified";
        case MaxErrorCode::NoFill: return "NoFill";
        case MaxErrorCode::NetworkError: return "NetworkError";
        case MaxErrorCode::FullscreenAdAlreadyShowing: return "FullscreenAdAlreadyShowing";
        case MaxErrorCode::FullscreenAdNotReady: return "FullscreenAdNotReady";
        case MaxErrorCode::DisplayFailed: return "DisplayFailed";
    }
    // Reached by a value that no case names, such as an integer cast to the type; without a return
    // here the function would run off its end, which is undefined behaviour.
    return "Unspecified";
}

SimulatedMax::SimulatedMax() {
    // The sink keeps a raw pointer to this object; network_ is a member, so it goes when the
    // object does.
    network_.SetSink([this](const SimulatedAdNetwork::Notice& n) { Dispatch(n); });
}

// The listener is held by reference and not owned, so it has to outlive its connection. The signal
// carries a function to run on a listener, which lets one signal serve every callback of the
// interface.
Connection SimulatedMax::Listen(MaxListener& listener) {
    return listeners_.Connect([&listener](const std::function<void(MaxListener&)>& tell) { tell(listener); });
}

void SimulatedMax::InitializeSdk() {
    // A repeated call, while the start is pending or after it, does nothing, so OnSdkInitialized
    // is raised once at most.
    if (initialized_ || initializing_) return;
    initializing_ = true;
    if (!sdkKeySet_) Log::Info("MAX (simulated): the SDK key setting max.sdk_key is not set; starting all the same");
    network_.Later(0.2, [this] {
        // Both flags change before the listeners are told, so a handler that asks IsInitialized()
        // already gets true.
        initializing_ = false;
        initialized_ = true;
        ForEach([](MaxListener& l) { l.OnSdkInitialized(); });
    });
}

// Only starts the load; the banner appears after ShowBanner as well. One position is kept for all
// units, so the last call decides it.
void SimulatedMax::CreateBanner(const std::string& adUnit, MaxBannerPosition position) {
    bannerPosition_ = position;
    network_.Load(AdKind::Banner, adUnit);
}

void SimulatedMax::SetBannerBackgroundColor(const std::string&, MaxColor color) { bannerColor_ = color; }
void SimulatedMax::ShowBanner(const std::string& adUnit) { network_.SetBannerVisible(adUnit, true); }
void SimulatedMax::HideBanner(const std::string& adUnit) { network_.SetBannerVisible(adUnit, false); }

void SimulatedMax::LoadRewardedAd(const std::string& adUnit) { network_.Load(AdKind::Rewarded, adUnit); }
bool SimulatedMax::IsRewardedAdReady(const std::string& adUnit) const {
    return network_.IsReady(AdKind::Rewarded, adUnit);
}
void SimulatedMax::ShowRewardedAd(const std::string& adUnit, const std::string&, const std::string&) {
    // The result of Show is dropped: with nothing loaded no ad appears and the caller gets no
    // answer, so ask IsRewardedAdReady first. The placement and custom data are not used.
    network_.Show(AdKind::Rewarded, adUnit);
}

void SimulatedMax::LoadInterstitial(const std::string& adUnit) { network_.Load(AdKind::Interstitial, adUnit); }
bool SimulatedMax::IsInterstitialReady(const std::string& adUnit) const {
    return network_.IsReady(AdKind::Interstitial, adUnit);
}
void SimulatedMax::ShowInterstitial(const std::string& adUnit) { network_.Show(AdKind::Interstitial, adUnit); }

void SimulatedMax::Dispatch(const SimulatedAdNetwork::Notice& n) {
    using E = SimulatedAdNetwork::Event;
    const MaxAdInfo info{n.unit, "Simulated", n.revenue};
    MaxErrorInfo error{MaxErrorCode::NoFill, n.message};
    // The reason is told apart by the exact message text, so that text must stay the same as the
    // one the network sends. "another ad is on screen" gives FullscreenAdAlreadyShowing, any other
    // display failure gives DisplayFailed, and a failed load keeps NoFill.
    if (n.event == E::DisplayFailed)
        error.code = n.message == "another ad is on screen" ? MaxErrorCode::FullscreenAdAlreadyShowing
                                                            : MaxErrorCode::DisplayFailed;
    const std::string& u = n.unit;
    switch (n.kind) {
        case AdKind::Banner:
            if (n.event == E::Loaded) ForEach([&](MaxListener& l) { l.OnBannerAdLoaded(u, info); });
            if (n.event == E::Clicked) ForEach([&](MaxListener& l) { l.OnBannerAdClicked(u, info); });
            if (n.event == E::LoadFailed) {
                ForEach([&](MaxListener& l) { l.OnBannerAdLoadFailed(u, error); });
                // The unit name is captured by copy because the notice is gone when the delay
                // ends. A retry that fails comes back through here and books the next one, so the
                // attempts go on until a load succeeds.
                network_.Later(30, [this, u] { network_.Load(AdKind::Banner, u); });
            }
            break;
        case AdKind::Rewarded:
            switch (n.event) {
                case E::Loaded: ForEach([&](MaxListener& l) { l.OnRewardedAdLoaded(u, info); }); break;
                case E::LoadFailed: ForEach([&](MaxListener& l) { l.OnRewardedAdLoadFailed(u, error); }); break;
                case E::Displayed: ForEach([&](MaxListener& l) { l.OnRewardedAdDisplayed(u, info); }); break;
                case E::DisplayFailed:
                    ForEach([&](MaxListener& l) { l.OnRewardedAdFailedToDisplay(u, error, info); });
                    break;
                case E::Clicked: ForEach([&](MaxListener& l) { l.OnRewardedAdClicked(u, info); }); break;
                case E::Rewarded: ForEach([&](MaxListener& l) { l.OnRewardedAdReceivedReward(u, info); }); break;
                case E::Hidden: ForEach([&](MaxListener& l) { l.OnRewardedAdHidden(u, info); }); break;
                case E::RevenuePaid: ForEach([&](MaxListener& l) { l.OnRewardedAdRevenuePaid(u, info); }); break;
            }
            break;
        case AdKind::Interstitial:
            switch (n.event) {
                case E::Loaded: ForEach([&](MaxListener& l) { l.OnInterstitialLoaded(u, info); }); break;
                case E::LoadFailed: ForEach([&](MaxListener& l) { l.OnInterstitialLoadFailed(u, error); }); break;
                case E::Displayed: ForEach([&](MaxListener& l) { l.OnInterstitialDisplayed(u, info); }); break;
                case E::DisplayFailed:
                    ForEach([&](MaxListener& l) { l.OnInterstitialAdFailedToDisplay(u, error, info); });
                    break;
                case E::Clicked: ForEach([&](MaxListener& l) { l.OnInterstitialClicked(u, info); }); break;
                case E::Hidden: ForEach([&](MaxListener& l) { l.OnInterstitialHidden(u, info); }); break;
                case E::RevenuePaid: ForEach([&](MaxListener& l) { l.OnInterstitialRevenuePaid(u, info); }); break;
                case E::Rewarded: break;
            }
            break;
    }
}

}  // namespace vd
