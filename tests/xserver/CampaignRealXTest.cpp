// Levels 1 to 12 played in a row with real X events, as a new player plays
// them: Play on home, each level's winning order of rooms dragged with the
// mouse (the orders the solver finds), the win screen's Continue, and whatever
// window or ad comes up on the way closed with its own button. The gestures
// alternate between a hand's pace and quick ones (a one-go flick, a click of a
// few milliseconds); VALDRUNE_X_PACE=hand or fast plays them all at one pace.
// Like a person, the player drags as soon as the hero waits, but into a locked
// room only once its key has opened it. Every gesture must act the first time:
// the game's probe shows the hero's move, the window closing or the scene
// changing, and a gesture that did nothing is reported (then repeated, so the
// run goes on).
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "XServerFixture.h"
#include "tools/LevelSolver.h"

namespace {

class CampaignRealX : public vd::testing::XServerTest {
protected:
    // VALDRUNE_X_LEVELS plays more (or fewer) levels in the same way.
    const int kLevels =
        std::getenv("VALDRUNE_X_LEVELS") ? std::max(1, std::atoi(std::getenv("VALDRUNE_X_LEVELS"))) : 12;
    // With VALDRUNE_XVFB_FBDIR set, a copy of the screen is kept at each level's start and win.
    void KeepScreen(const std::string& name) {
        const char* fbdir = std::getenv("VALDRUNE_XVFB_FBDIR");
        if (!fbdir) return;
        vd::testing::Sleep(0.3);
        std::error_code ec;
        std::filesystem::copy_file(std::filesystem::path(fbdir) / "Xvfb_screen0",
                                   std::filesystem::path(fbdir) / (name + ".xwd"),
                                   std::filesystem::copy_options::overwrite_existing, ec);
    }
    // One line per gesture that did nothing the first time.
    std::vector<std::string> dropped_;
    // The pace of the next gesture: a quick one first only when every one is to be quick.
    bool fast_ = std::getenv("VALDRUNE_X_PACE") && std::string(std::getenv("VALDRUNE_X_PACE")) == "fast";
    std::string Pace() const { return fast_ ? "quick" : "hand's pace"; }
    // After a gesture: the next one's pace (alternating unless one pace was asked for).
    void NextPace() {
        const char* pace = std::getenv("VALDRUNE_X_PACE");
        const std::string asked = pace ? pace : "";
        fast_ = asked == "fast" ? true : asked == "hand" ? false : !fast_;
    }

    // A click on the named button where the probe shows it; true when `acted` holds after it.
    bool ClickButton(const std::string& name, const std::function<bool(const nlohmann::json&)>& acted,
                     const std::string& what) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            const nlohmann::json p = Probe();
            const nlohmann::json* b = Button(p, name);
            if (!b) return false;
            int x = 0, y = 0;
            ToWindow((*b)["at"], &x, &y);
            const std::string pace = Pace();
            fast_ ? QuickClick(x, y) : Click(x, y);
            NextPace();
            if (WaitProbe(acted, 5)) return true;
            dropped_.push_back(what + ": a click (" + pace + ") on " + name + " at " + std::to_string(x) + "," +
                               std::to_string(y) + " did nothing");
        }
        return false;
    }
    // Closes an ad or a window that stands in the way (not the win screen), with its own button.
    bool CloseWhatIsInTheWay(const std::string& what) {
        const nlohmann::json p = Probe();
        const std::string popup = p.value("popup", ""), ad = p.value("ad", "");
        if (ad.empty() && (popup.empty() || popup == "WinPopup")) return false;
        for (const char* name : {"Close", "Ok"})
            if (Button(p, name)) {
                const std::string before = ad.empty() ? popup : ad;
                ClickButton(
                    name,
                    [&](const nlohmann::json& q) {
                        return ad.empty() ? q.value("popup", "") != popup : q.value("ad", "") != ad;
                    },
                    what + ", closing " + before);
                return true;
            }
        return false;
    }
};

TEST_F(CampaignRealX, LevelsOneToTwelveArePlayedWithRealMouseEventsAndNoGestureIsLost) {
    std::vector<std::vector<int>> orders;
    for (int level = 0; level < kLevels; ++level) {
        const LevelSolver::Result solved = LevelSolver().Solve(level);
        ASSERT_TRUE(solved.won) << "the solver found no winning order for level " << level + 1;
        orders.push_back(solved.winningOrder);
    }
    probe_ = (dir_ / "probe.json").string();
    StartGame({"--probe", probe_});
    if (HasFatalFailure()) return;
    ASSERT_TRUE(WaitProbe([](const nlohmann::json& p) { return Button(p, "BtnStart") != nullptr; }, 30))
        << "home's Play never came";
    vd::testing::Sleep(0.5);
    KeepScreen("home");
    ASSERT_TRUE(ClickButton(
        "BtnStart", [](const nlohmann::json& p) { return p.value("scene", "") != "HomeScene"; }, "home"))
        << "Play on home never acted";

    for (int level = 0; level < kLevels; ++level) {
        const std::string name = "level " + std::to_string(level + 1);
        SCOPED_TRACE(name);
        auto playable = [&](const nlohmann::json& p) {
            return p.value("level", -1) == level && p.value("control", false) && p.value("ad", "").empty() &&
                   p.value("popup", "").empty();
        };
        // An ad or a window may come as the level opens: the player closes it.
        for (int i = 0; i < 40 && !WaitProbe(playable, 1); ++i) CloseWhatIsInTheWay(name + " opening");
        ASSERT_TRUE(WaitProbe(playable, 1)) << "the level never became playable: " << Probe().dump();
        KeepScreen("level-" + std::to_string(level + 1) + "-start");
        for (size_t m = 0; m < orders[static_cast<size_t>(level)].size(); ++m) {
            const int room = orders[static_cast<size_t>(level)][m];
            auto ready = [&](const nlohmann::json& p) {
                const bool open = p.contains("open") && room < static_cast<int>(p["open"].size()) &&
                                  p["open"][static_cast<size_t>(room)].get<bool>();
                return (p.value("control", false) && open && p.value("ad", "").empty() &&
                        p.value("popup", "").empty()) ||
                       p.value("outcome", "none") != "none";
            };
            for (int i = 0; i < 40 && !WaitProbe(ready, 1); ++i) CloseWhatIsInTheWay(name);
            nlohmann::json p = Probe();
            ASSERT_EQ(p.value("outcome", "none"), "none") << "the level ended before its order was played";
            const int movesBefore = p.value("moves", 0);
            bool moved = false;
            for (int attempt = 0; attempt < 3 && !moved; ++attempt) {
                p = Probe();
                ASSERT_TRUE(p.contains("hero") && p.contains("rooms")) << p.dump();
                ASSERT_LT(room, static_cast<int>(p["rooms"].size()));
                int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
                ToWindow(p["hero"], &x0, &y0);
                ToWindow(p["rooms"][static_cast<size_t>(room)], &x1, &y1);
                const std::string pace = Pace();
                fast_ ? Flick(x0, y0, x1, y1) : Drag(x0, y0, x1, y1);
                NextPace();
                moved = WaitProbe([&](const nlohmann::json& q) { return q.value("moves", 0) > movesBefore; }, 4);
                if (!moved) {
                    std::ostringstream s;
                    s << name << ", move " << m + 1 << " (room " << room << "): a drag (" << pace << ") from " << x0
                      << "," << y0 << " to " << x1 << "," << y1 << " did nothing";
                    dropped_.push_back(s.str());
                }
            }
            ASSERT_TRUE(moved) << "the hero never went into room " << room;
        }
        ASSERT_TRUE(WaitProbe([](const nlohmann::json& p) { return p.value("outcome", "none") != "none"; }, 40))
            << "the level never ended";
        ASSERT_EQ(Probe().value("outcome", ""), "win");
        // The win screen: whatever comes over it is closed, then Continue.
        auto continueShown = [](const nlohmann::json& p) {
            return p.value("popup", "") == "WinPopup" && Button(p, "Continue") != nullptr;
        };
        for (int i = 0; i < 30 && !WaitProbe(continueShown, 1); ++i) CloseWhatIsInTheWay(name + " won");
        ASSERT_TRUE(WaitProbe(continueShown, 1)) << "no Continue offered: " << Probe().dump();
        KeepScreen("level-" + std::to_string(level + 1) + "-won");
        EXPECT_EQ(StoredLevel(), level + 1) << "the win was not stored";
        ASSERT_TRUE(ClickButton(
            "Continue", [](const nlohmann::json& p) { return p.value("popup", "") != "WinPopup"; }, name + " won"))
            << "Continue never acted";
    }
    for (const std::string& d : dropped_) ADD_FAILURE() << d;
    EXPECT_TRUE(dropped_.empty()) << dropped_.size() << " gesture(s) did nothing the first time";
}

}  // namespace
