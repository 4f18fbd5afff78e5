// The intro scene ("IntroScene"): the meadow between the hero's tower and the
// enemy's, the hero, a goblin and a wolf, the princess, three dragons (one
// crossing the sky, one carrying her off, one waiting on the enemy tower), the
// effects, the camera rig, the fade and the skip button; IntroController plays
// it. Positions are in world units, the ground's top at y = 0.
#pragma once

namespace vd {
class GameHost;
}

class IntroScene {
public:
    static constexpr const char* kName = "IntroScene";
    // Creates the scene's objects in the active scene of the current host.
    static void Build();
    static void Register(vd::GameHost& host, int buildIndex = 1);
};
