// The game played with real X events: a virtual X server (Xvfb) on a free
// display, the real valdrune executable in a window on it, and the mouse moved,
// pressed and released by xdotool as a player's hand would, at the player's
// pace. Play is clicked on home and level 1 is won with two drags; the stored
// progress proves it. Skipped (visibly) when Xvfb or xdotool is not installed
// or the server does not start.
#include "XServerFixture.h"

namespace {

using RealXEvents = vd::testing::XServerTest;
using vd::testing::Sleep;

TEST_F(RealXEvents, PlayOnHomeThenLevelOneIsWonWithTwoRealDrags) {
    StartGame();
    if (HasFatalFailure()) return;
    Sleep(4);  // the loading screen, then home
    // Play, as a hand clicks it: a press and a release a tenth of a second later.
    Click(270, 735);
    Sleep(6);  // the level fades in and the tutorial's hand starts
    // Level 1 at 540 x 960: the hero stands in the home tower's room, the enemy tower's
    // rooms are on the right (the lower one, goblin 4 and a sword, first).
    Drag(50, 712, 425, 705);
    Sleep(8);  // the fight, the sword, the tutorial's second screen
    // From where the hero now stands, in that room, up into the room above.
    Drag(445, 712, 445, 560);
    // The win is stored as soon as the last fight is over.
    int level = 0;
    for (int i = 0; i < 100 && level != 1; ++i) {
        Sleep(0.2);
        level = StoredLevel();
    }
    EXPECT_EQ(level, 1) << "level 1 was not won with the two drags";
}

}  // namespace
