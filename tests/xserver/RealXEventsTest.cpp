// The game played with real X events: a virtual X server (Xvfb) on a free
// display, the real valdrune executable in a window on it, and the mouse moved,
// pressed and released by xdotool as a player's hand would, at the player's
// pace. Play is clicked on home and level 1 is won with two drags; the stored
// progress proves it. The game's probe tells when it waits for the next gesture. Skipped (visibly) when Xvfb or xdotool
// is not installed or the server does not start.
#include "XServerFixture.h"

namespace {

using RealXEvents = vd::testing::XServerTest;
using vd::testing::Sleep;

TEST_F(RealXEvents, PlayOnHomeThenLevelOneIsWonWithTwoRealDrags) {
    // The probe only says when the game is ready for the next gesture (a loaded machine may take
    // seconds to load a scene); every press lands where a player's hand would press.
    probe_ = (dir_ / "probe.json").string();
    StartGame({"--probe", probe_});
    if (HasFatalFailure()) return;
    ASSERT_TRUE(WaitProbe([](const nlohmann::json& p) { return Button(p, "BtnStart") != nullptr; }, 30))
        << "home's Play never came";
    Sleep(0.5);
    // Play, as a hand clicks it: a press and a release a tenth of a second later.
    Click(270, 735);
    auto heroWaits = [](const nlohmann::json& p) {
        return p.value("level", -1) == 0 && p.value("control", false) && p.value("popup", "").empty() &&
               p.value("ad", "").empty();
    };
    ASSERT_TRUE(WaitProbe(heroWaits, 30)) << "level 1 never waited for the player: " << Probe().dump();
    // Level 1 at 540 x 960: the hero stands in the home tower's room, the enemy tower's
    // rooms are on the right (the lower one, the swordsman of 4 at its right side, first).
    Drag(50, 712, 425, 705);
    ASSERT_TRUE(WaitProbe([](const nlohmann::json& p) { return p.value("moves", 0) >= 1; }, 5))
        << "the first drag did not send the hero";
    // The fight, the sword, the tutorial's second screen: until the hero waits again.
    ASSERT_TRUE(WaitProbe([&](const nlohmann::json& p) { return heroWaits(p) && p.value("moves", 0) == 1; }, 30))
        << "the hero never came back under the player's control: " << Probe().dump();
    // From where the hero now stands, left of the fallen swordsman, up into the room above.
    Drag(375, 712, 445, 560);
    // The win is stored as soon as the last fight is over.
    int level = 0;
    for (int i = 0; i < 150 && level != 1; ++i) {
        Sleep(0.2);
        level = StoredLevel();
    }
    EXPECT_EQ(level, 1) << "level 1 was not won with the two drags";
}

}  // namespace
