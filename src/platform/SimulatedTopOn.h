// The TopOn mediation service on this machine: a SimulatedAdNetwork scoped
// "topon" in the ads settings, turned into TopOn's calls and notifications. It
// keeps the extras of the last request per placement so that the window can
// size the banner and tests can read what the game asked for.
#pragma once

#include <functional>

#include "platform/SimulatedAdNetwork.h"
#include "platform/TopOnMediation.h"

namespace vd {

class SimulatedTopOn : public TopOnMediation {
public:
    SimulatedTopOn();

    Connection Listen(TopOnListener& listener) override;
    void SetLogDebug(bool on) override { debugLog_ = on; }
    void InitSdk(const std::string& appId, const std::string& appKey) override;

    void LoadRewardedVideo(const std::string& placement, const TopOnExtras& extras) override;
    bool HasRewardedVideoReady(const std::string& placement) const override;
    void ShowRewardedVideo(const std::string& placement, const TopOnExtras& extras) override;

    void LoadInterstitial(const std::string& placement, const TopOnExtras& extras) override;
    bool HasInterstitialReady(const std::string& placement) const override;
    void ShowInterstitial(const std::string& placement, const TopOnExtras& extras) override;

    void LoadBanner(const std::string& placement, const TopOnExtras& extras) override;
    void ShowBanner(const std::string& placement, const std::string& position) override;
    void HideBanner(const std::string& placement) override;

    SimulatedAdNetwork& network() { return network_; }
    bool initialized() const { return initialized_; }
    bool debugLog() const { return debugLog_; }
    // The extras of the last load for the placement (empty when none was made).
    TopOnExtras LastExtras(AdKind kind, const std::string& placement) const;
    const std::string& bannerPosition() const { return bannerPosition_; }

private:
    void Dispatch(const SimulatedAdNetwork::Notice& n);
    // Tells every listener, in the order they started listening.
    void ForEach(const std::function<void(TopOnListener&)>& f) { listeners_.Raise(f); }

    SimulatedAdNetwork network_{"topon", "TopOn"};
    Signal<const std::function<void(TopOnListener&)>&> listeners_;
    std::map<std::pair<AdKind, std::string>, TopOnExtras> extras_;
    bool initialized_ = false;
    bool debugLog_ = true;
    std::string bannerPosition_;
};

}  // namespace vd
