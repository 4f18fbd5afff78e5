// The MAX mediation service on this machine: a SimulatedAdNetwork scoped "max"
// in the ads settings, turned into MAX's calls and notifications. Banners
// reload themselves 30 seconds after a failed load, as the real service does.
#pragma once

#include <functional>

#include "platform/MaxMediation.h"
#include "platform/SimulatedAdNetwork.h"

namespace vd {

class SimulatedMax : public MaxMediation {
public:
    SimulatedMax();

    Connection Listen(MaxListener& listener) override;
    bool IsInitialized() const override { return initialized_; }
    void SetSdkKey(const std::string& key) override { sdkKeySet_ = !key.empty(); }
    void InitializeSdk() override;

    void CreateBanner(const std::string& adUnit, MaxBannerPosition position) override;
    void SetBannerBackgroundColor(const std::string& adUnit, MaxColor color) override;
    void ShowBanner(const std::string& adUnit) override;
    void HideBanner(const std::string& adUnit) override;

    void LoadRewardedAd(const std::string& adUnit) override;
    bool IsRewardedAdReady(const std::string& adUnit) const override;
    void ShowRewardedAd(const std::string& adUnit, const std::string& placement,
                        const std::string& customData) override;

    void LoadInterstitial(const std::string& adUnit) override;
    bool IsInterstitialReady(const std::string& adUnit) const override;
    void ShowInterstitial(const std::string& adUnit) override;

    SimulatedAdNetwork& network() { return network_; }
    // The banner as the window draws it.
    MaxBannerPosition bannerPosition() const { return bannerPosition_; }
    MaxColor bannerColor() const { return bannerColor_; }

private:
    void Dispatch(const SimulatedAdNetwork::Notice& n);
    // Tells every listener, in the order they started listening.
    void ForEach(const std::function<void(MaxListener&)>& f) { listeners_.Raise(f); }

    SimulatedAdNetwork network_{"max", "AppLovin MAX"};
    Signal<const std::function<void(MaxListener&)>&> listeners_;
    bool initialized_ = false;
    bool initializing_ = false;
    bool sdkKeySet_ = false;
    MaxBannerPosition bannerPosition_ = MaxBannerPosition::BottomCenter;
    MaxColor bannerColor_;
};

}  // namespace vd
