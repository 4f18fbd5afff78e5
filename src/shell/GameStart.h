// How the game starts, shared by the window and the headless tests: the four
// scenes registered by name and build order ("LoadingScene" 0, "IntroScene" 1,
// "HomeScene" 2, "GameScene" 3), the objects that live for the whole run (the
// catalogue registry, the level loader DataBridge, the sound controller, the
// popup controller with every window, the ad services with their start-up wait,
// the ad placeholder and the leaderboard controllers), then the loading scene. The catalogues and the
// preference store must be open before (StartUpData::Open or the tests' own).
#pragma once

#include <string>

namespace vd {
class GameHost;
}

class GameStart {
public:
    // Registers the four scenes with the host.
    static void RegisterScenes(vd::GameHost& host);
    // Creates the long-lived objects in the current host (each only once).
    static void CreateSurvivors();
    // Both of the above, then opens `firstScene` (the loading scene unless a tester asks).
    static void Begin(vd::GameHost& host, const std::string& firstScene = {});
};
