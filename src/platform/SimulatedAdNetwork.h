// The ad network that stands in for a real mediation service on this machine.
// It keeps one slot per ad unit (or placement), answers loads after the
// configured latency with a success or a failure, and shows a loaded ad as a
// placeholder that stays on screen for a few seconds with a close control. Its
// behaviour per kind of ad comes from AdSettings (fill, failures, reward,
// duration). The window draws the ad that is on screen (OnScreen) and the
// visible banner; headless runs let the ad close itself on the frame clock.
// Everything is timed on unscaled frame time, so it runs while the game's time
// scale is 0 under the ad.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/AdFill.h"

namespace vd {

class SimulatedAdNetwork {
public:
    enum class Event {
        Loaded,         // the unit now holds an ad
        LoadFailed,     // the load found no ad (message says why)
        Displayed,      // a full-screen ad is on screen
        DisplayFailed,  // a loaded ad could not be shown
        Clicked,        // the player pressed the ad
        Rewarded,       // a rewarded video ran to its end
        Hidden,         // a full-screen ad left the screen
        RevenuePaid,    // an impression was paid (revenue in the event)
    };
    struct Notice {
        Event event;
        AdKind kind;
        std::string unit;
        std::string message;
        double revenue = 0;
    };
    // One request the game made, for testers and tests: "load", "show", "show-none" (nothing loaded).
    struct Call {
        std::string what;
        AdKind kind;
        std::string unit;
        double at;  // unscaled seconds since start
    };

    // `network` names the settings scope ("max" or "topon"); `display` is what the placeholder says.
    SimulatedAdNetwork(std::string network, std::string displayName);
    ~SimulatedAdNetwork();
    SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
    SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

    const std::string& network() const { return network_; }
    const std::string& displayName() const { return displayName_; }
    // Every notice goes to this sink (the service wrapper that turns it into its own callbacks).
    void SetSink(std::function<void(const Notice&)> sink) { sink_ = std::move(sink); }

    // Starts a load for the unit; the answer comes after the configured latency.
    // A load while one is pending or an ad is held is ignored, as the services do.
    void Load(AdKind kind, const std::string& unit);
    bool IsReady(AdKind kind, const std::string& unit) const;
    // Shows the unit's loaded ad; returns false (and does nothing) when none is loaded.
    bool Show(AdKind kind, const std::string& unit);

    // Banner visibility (a banner needs a loaded ad to appear).
    void SetBannerVisible(const std::string& unit, bool visible);
    bool BannerVisible() const;
    // The player presses the visible banner.
    void ClickBanner();

    // The full-screen ad on screen, for the window to draw.
    struct Screen {
        SimulatedAdNetwork* network = nullptr;
        AdKind kind = AdKind::Interstitial;
        std::string unit;
        double secondsLeft = 0;   // until it has run (and, rewarded, earned its reward)
        bool canClose = false;    // always true: the close control is on screen; closing early forfeits the reward
        double secondsShown = 0;  // since it opened
    };
    // The ad on screen in any network, or an empty Screen (network null).
    static Screen OnScreen();
    // The network whose banner is visible at the bottom of the screen, or nullptr.
    static SimulatedAdNetwork* VisibleBanner();
    // The player closes the ad on screen (before its end a rewarded video grants nothing).
    static void CloseOnScreen();
    // The player presses the ad on screen.
    static void ClickOnScreen();

    // Runs `action` after `seconds` of unscaled frame time, unless this network is gone by then.
    void Later(double seconds, std::function<void()> action);

    const std::vector<Call>& Calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }

private:
    struct Slot {
        AdKind kind = AdKind::Interstitial;
        bool loading = false;
        bool loaded = false;
        int loadsDone = 0;
        int showsDone = 0;
    };
    struct Showing {
        AdKind kind;
        std::string unit;
        double startedAt;
        double duration;
        bool ran = false;  // reached its end
        bool autoClose;
        bool reward;
        uint64_t serial;
    };
    void Emit(Notice n);
    void FinishRun();
    void Close();
    static double Now();
    static std::string Key(AdKind kind, const std::string& unit);

    std::string network_;
    std::string displayName_;
    std::function<void(const Notice&)> sink_;
    std::map<std::string, Slot> slots_;
    std::unique_ptr<Showing> showing_;
    std::string bannerUnit_;
    bool bannerVisible_ = false;
    std::vector<Call> calls_;
    uint64_t showSerial_ = 0;
    std::shared_ptr<SimulatedAdNetwork*> alive_;  // delayed answers check it is still set
};

}  // namespace vd
