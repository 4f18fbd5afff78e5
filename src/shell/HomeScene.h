// A plain home screen until the full one exists: the castle backdrop, the
// game's name, the player's level and coins, and a button that starts the
// game scene at the player's current level. "Home" on the end screens leads
// here.
#pragma once

namespace vd {
class GameHost;
}

class HomeScene {
public:
    static constexpr const char* kName = "HomeScene";
    // Creates the scene's objects in the active scene of the current host.
    static void Build();
    static void Register(vd::GameHost& host, int buildIndex = 2);
};
