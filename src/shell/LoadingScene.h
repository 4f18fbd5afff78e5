// The loading scene ("LoadingScene"), the first scene of every start: the
// game's backdrop and name, the hero and the princess, and the progress bar in
// the three seasonal looks that LoadingController chooses from.
#pragma once

namespace vd {
class GameHost;
}

class LoadingScene {
public:
    static constexpr const char* kName = "LoadingScene";
    // Creates the scene's objects in the active scene of the current host.
    static void Build();
    static void Register(vd::GameHost& host, int buildIndex = 0);
};
