// Builds the game scene ("GameScene"): the cameras, the level flow controller
// with its level root, the countdown, the slicing cursor and the overlay, and
// the long-lived sound controller and level loader when they do not exist yet.
#pragma once

namespace vd {
class GameHost;
}

class GameScene {
public:
    static constexpr const char* kName = "GameScene";
    // Creates the scene's objects in the active scene of the current host.
    static void Build();
    // Registers the scene with the host under its name.
    static void Register(vd::GameHost& host, int buildIndex = 3);
};
