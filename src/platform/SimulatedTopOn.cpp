/*
 * Forwards loads and shows to the network it owns and translates its notices into listener
 * callbacks that carry the placement and, for failures, the message text. Each load first records
 * its extras under the ad kind and placement, where LastExtras finds them. Starting up is
 * immediate and has no callback, and no request checks whether it has happened.
 */
#include "platform/SimulatedTopOn.h"

#include "platform/Log.h"

namespace vd {

SimulatedTopOn::SimulatedTopOn() {
    network_.SetSink([this](const SimulatedAdNetwork::Notice& n) { Dispatch(n); });
}

Connection SimulatedTopOn::Listen(TopOnListener& listener) {
    // Captures the listener by reference, so the listener must stay alive for as long as it is
    // connected.
    return listeners_.Connect([&listener](const std::function<void(TopOnListener&)>& tell) { tell(listener); });
}

void SimulatedTopOn::InitSdk(const std::string& appId, const std::string& appKey) {
    // Empty settings are only logged; the service counts as initialized either way, before this
    // call returns.
    if (appId.empty() || appKey.empty())
        Log::Info(
            "TopOn (simulated): the settings topon.app_id and topon.app_key are not both set; starting all the same");
    initialized_ = true;
}

void SimulatedTopOn::LoadRewardedVideo(const std::string& placement, const TopOnExtras& extras) {
    // Stored before the load and whatever becomes of it, so even a load the network ignores
    // replaces the earlier extras. The kind is part of the key: the same placement name used for a
    // banner and a rewarded video keeps two separate entries.
    extras_[{AdKind::Rewarded, placement}] = extras;
    network_.Load(AdKind::Rewarded, placement);
}
bool SimulatedTopOn::HasRewardedVideoReady(const std::string& placement) const {
    return network_.IsReady(AdKind::Rewarded, placement);
}
void SimulatedTopOn::ShowRewardedVideo(const std::string& placement, const TopOnExtras&) {
    // The extras given to a show are neither used nor recorded, so LastExtras still returns those
    // of the load. Show's result is dropped too: with nothing loaded, the call passes without a
    // notice.
    network_.Show(AdKind::Rewarded, placement);
}

void SimulatedTopOn::LoadInterstitial(const std::string& placement, const TopOnExtras& extras) {
    extras_[{AdKind::Interstitial, placement}] = extras;
    network_.Load(AdKind::Interstitial, placement);
}
bool SimulatedTopOn::HasInterstitialReady(const std::string& placement) const {
    return network_.IsReady(AdKind::Interstitial, placement);
}
void SimulatedTopOn::ShowInterstitial(const std::string& placement, const TopOnExtras&) {
    network_.Show(AdKind::Interstitial, placement);
}

void SimulatedTopOn::LoadBanner(const std::string& placement, const TopOnExtras& extras) {
    extras_[{AdKind::Banner, placement}] = extras;
    network_.Load(AdKind::Banner, placement);
}
void SimulatedTopOn::ShowBanner(const std::string& placement, const std::string& position) {
    // The position is replaced even when no banner is loaded yet, and it is shared by all
    // placements.
    bannerPosition_ = position;
    network_.SetBannerVisible(placement, true);
}
void SimulatedTopOn::HideBanner(const std::string& placement) { network_.SetBannerVisible(placement, false); }

TopOnExtras SimulatedTopOn::LastExtras(AdKind kind, const std::string& placement) const {
    // Looks up with find, since operator[] would insert an entry for a placement never loaded and
    // cannot be used in a const method.
    auto it = extras_.find({kind, placement});
    return it == extras_.end() ? TopOnExtras{} : it->second;
}

void SimulatedTopOn::Dispatch(const SimulatedAdNetwork::Notice& n) {
    using E = SimulatedAdNetwork::Event;
    const std::string& p = n.unit;
    const std::string& m = n.message;
    switch (n.kind) {
        case AdKind::Banner:
            if (n.event == E::Loaded) ForEach([&](TopOnListener& l) { l.OnBannerLoaded(p); });
            // No retry is booked here: after a failure the banner stays empty until LoadBanner is
            // called again.
            if (n.event == E::LoadFailed) ForEach([&](TopOnListener& l) { l.OnBannerLoadFailed(p, m); });
            if (n.event == E::Clicked) ForEach([&](TopOnListener& l) { l.OnBannerClicked(p); });
            break;
        case AdKind::Rewarded:
            switch (n.event) {
                case E::Loaded: ForEach([&](TopOnListener& l) { l.OnRewardedVideoLoaded(p); }); break;
                case E::LoadFailed: ForEach([&](TopOnListener& l) { l.OnRewardedVideoLoadFailed(p, m); }); break;
                case E::Displayed: ForEach([&](TopOnListener& l) { l.OnRewardedVideoPlayStart(p); }); break;
                case E::DisplayFailed: ForEach([&](TopOnListener& l) { l.OnRewardedVideoPlayFailed(p, m); }); break;
                case E::Clicked: ForEach([&](TopOnListener& l) { l.OnRewardedVideoClicked(p); }); break;
                // The reward has a callback of its own; OnRewardedVideoClosed alone does not mean
                // it was earned, as a video closed early is hidden without one.
                case E::Rewarded: ForEach([&](TopOnListener& l) { l.OnRewardedVideoReward(p); }); break;
                case E::Hidden: ForEach([&](TopOnListener& l) { l.OnRewardedVideoClosed(p); }); break;
                case E::RevenuePaid: break;
            }
            break;
        case AdKind::Interstitial:
            switch (n.event) {
                case E::Loaded: ForEach([&](TopOnListener& l) { l.OnInterstitialLoaded(p); }); break;
                case E::LoadFailed: ForEach([&](TopOnListener& l) { l.OnInterstitialLoadFailed(p, m); }); break;
                case E::Displayed: ForEach([&](TopOnListener& l) { l.OnInterstitialShown(p); }); break;
                // The choice rests on an exact match of the message, so rewording it in the
                // network would send forced failures to the other callback. For example, "another
                // ad is on screen" reaches OnInterstitialShowFailed.
                case E::DisplayFailed:
                    // A forced (counted) failure stands for a broken video; a drawn one for a failed show.
                    if (m == "simulated display failure")
                        ForEach([&](TopOnListener& l) { l.OnInterstitialVideoPlayFailed(p, m); });
                    else ForEach([&](TopOnListener& l) { l.OnInterstitialShowFailed(p, m); });
                    break;
                case E::Clicked: ForEach([&](TopOnListener& l) { l.OnInterstitialClicked(p); }); break;
                case E::Hidden: ForEach([&](TopOnListener& l) { l.OnInterstitialClosed(p); }); break;
                // Interstitials grant no reward, and payments are passed on for no kind of ad, so
                // both events end here without a callback.
                case E::Rewarded:
                case E::RevenuePaid: break;
            }
            break;
    }
}

}  // namespace vd
