// Whether the game scene (the level flow) is up. The level flow's controller
// marks it while it lives; the screens and figures that look or sound different
// there (a skin preview's idle, the music a window goes back to) ask it instead
// of reaching up to the flow.
#pragma once

class GameScreen {
public:
    static bool Up();
    // `owner` marks the scene up; only the same owner's Leave marks it down again.
    static void Enter(const void* owner);
    static void Leave(const void* owner);
};
