// The game as a player starts it. Until the window exists this runs the headless
// host for a few seconds and says so.
#include <iostream>

#include "app/AppCommand.h"
#include "platform/Clock.h"
#include "platform/GameHost.h"
#include "platform/Time.h"

int RunGame(AppContext&) {
    vd::GameHost host;
    constexpr double kSeconds = 3.0;
    std::cout << "Valdrune: the game window is not built yet; running the headless host for " << kSeconds
              << " s at 60 frames per second.\n";
    host.RunFor(kSeconds, 1.0 / 60.0);
    std::cout << "Headless host ran " << vd::Time::frameCount() << " frames; local clock reads "
              << vd::Clock::Now().ToIsoString() << ".\n";
    return 0;
}
