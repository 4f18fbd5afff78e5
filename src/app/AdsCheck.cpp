// The "ads-check" command: plays the start-up ad choice and every rewarded
// placement headless on the simulated networks, so that a tester can see what
// the game does with the --ads and remote-configuration settings given (fill,
// failures, rewards) without a window. It prints each request's outcome and the
// analytics lines the run wrote.
#include <iostream>
#include <sstream>

#include "ads/BaseAdsManager.h"
#include "app/AppCommand.h"
#include "platform/AdServices.h"
#include "platform/AnalyticsLog.h"
#include "platform/GameHost.h"
#include "platform/SimulatedAdNetwork.h"
#include "platform/Time.h"
#include "shell/GameInit.h"

namespace {
using RT = BaseAdsManager::RewardType;

// The order here is the order in which "all" requests them. Null is left out, so it runs only when
// named.
const std::vector<std::pair<std::string, RT>>& RewardNames() {
    static const std::vector<std::pair<std::string, RT>> names = {
        {"GetMoney", RT::GetMoney}, {"DoubleMoney", RT::DoubleMoney}, {"GetSkin", RT::GetSkin},
        {"Revive", RT::Revive},     {"ExtraBonus", RT::ExtraBonus},   {"SkipLevel", RT::SkipLevel}};
    return names;
}

// An empty reward list means all types, and zero playSeconds skips the level transition. The step
// is the simulated time per frame and has no command-line option.
struct CheckOptions {
    std::vector<std::string> rewards;
    double playSeconds = 0;
    bool idle = false;
    double step = 1.0 / 30.0;
};

// Returns 0 when every requested reward was granted, 1 when no manager appeared or a reward was
// missed, and 2 for an unknown name.
int RunCheck(const CheckOptions& o) {
    vd::GameHost host;
    // The log may already hold events from earlier runs; remembering its length lets the end print
    // only the new ones.
    const size_t logStart = vd::AnalyticsLog::ReadAll(vd::AnalyticsLog::Path()).size();
    GameInit* init = vd::GameObject::Create("GameInit")->AddComponent<GameInit>();
    // Waits one second beyond GameInit's own ForceEnterGameCd, so a manager created right at that
    // limit is still found.
    if (!host.RunUntil([] { return BaseAdsManager::Instance() != nullptr; }, init->ForceEnterGameCd + 1, o.step)) {
        std::cout << "no ad manager was created\n";
        return 1;
    }
    BaseAdsManager& ads = *BaseAdsManager::Instance();
    ads.SetTouchFlag(o.idle);  // a scripted run touches nothing: idle interstitials only when asked for
    std::cout << "ad manager: " << ads.GaSdkName() << " (after " << vd::Time::unscaledTime() << " s)\n";
    host.RunFor(2, o.step);  // the first loads answer

    std::vector<std::string> wanted = o.rewards;
    // With "--reward all" the list becomes "all" plus the six names; the loop below skips the word
    // itself.
    if (wanted.empty() || (wanted.size() == 1 && wanted[0] == "all"))
        for (auto& [name, type] : RewardNames()) wanted.push_back(name);
    int failures = 0;
    for (const std::string& name : wanted) {
        if (name == "all") continue;
        RT type = RT::Null;
        // Null is missing from the table, so it is accepted here and keeps the type set above.
        bool known = name == "Null";
        for (auto& [n, t] : RewardNames())
            if (n == name) type = t, known = true;
        if (!known) {
            std::cout << name << ": not a reward type\n";
            // Stops the whole run at once, before the analytics lines are printed.
            return 2;
        }
        bool granted = false, shown = false;
        // Asked before the request, because showing the video uses it up. It only picks the
        // wording of the outcome.
        const bool ready = ads.RewardedAdsIsReady(type);
        ads.ShowRewardAds(type, [&] { granted = true; });
        // Ends early only when the reward has arrived and the screen is clear again; without a
        // reward it runs for the full 30 seconds. The shown flag stays set once an ad was seen,
        // even if it closes during the wait.
        host.RunUntil(
            [&] {
                shown = shown || vd::SimulatedAdNetwork::OnScreen().network;
                return granted && !vd::SimulatedAdNetwork::OnScreen().network;
            },
            30, o.step);
        // A granted reward implies a video, even if no poll caught it on screen.
        shown = shown || granted;
        std::cout << name << ": "
                  << (granted ? "granted"
                      : shown ? "shown, not granted"
                      : ready ? "not shown"
                              : "no video loaded")
                  << "\n";
        failures += !granted;
        host.RunFor(2, o.step);  // the next video loads
    }
    if (o.playSeconds > 0) {
        host.RunFor(o.playSeconds, o.step);
        // Read before the request, so the printed timer is the value the request was made with.
        const float before = ads._loopInterstitialTimer;
        ads.GameStartShowInterstitial();
        std::cout << "level transition after " << o.playSeconds << " s of play: loop timer " << before << " of "
                  << ads.LoopInterstitialCD << " s, "
                  << (vd::SimulatedAdNetwork::OnScreen().network ? "interstitial shown" : "no interstitial") << "\n";
        // Gives a shown interstitial time to close and its events time to reach the log read
        // below.
        host.RunFor(10, o.step);
    }
    const auto events = vd::AnalyticsLog::ReadAll(vd::AnalyticsLog::Path());
    std::cout << "analytics (" << vd::AnalyticsLog::Path() << "):\n";
    for (size_t i = logStart; i < events.size(); ++i) std::cout << "  " << events[i].dump() << "\n";
    return failures == 0 ? 0 : 1;
}
}  // namespace

static AppCommand adsCheck{
    "ads-check", "play the start-up ad choice and rewarded placements headless on the simulated networks",
    [](CLI::App& cmd, AppContext&) -> AppRun {
        // Shared ownership keeps the options alive after this setup returns: the parser writes
        // into them later, and the returned function reads them after that.
        auto options = std::make_shared<CheckOptions>();
        cmd.add_option("--reward", options->rewards,
                       "reward types to request in turn (GetMoney, DoubleMoney, GetSkin, Revive, ExtraBonus, "
                       "SkipLevel, Null, or all; default all)");
        cmd.add_option("--play", options->playSeconds,
                       "then play this many seconds and ask for an interstitial at a level transition");
        cmd.add_flag("--idle", options->idle, "let the idle-touch interstitial run (nothing touches the screen)");
        return [options] { return RunCheck(*options); };
    }};
