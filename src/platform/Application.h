// The application as the operating system sees it: paused when the window
// loses focus (a phone sending the game to the background), resumed when it
// comes back, and asked to quit. The window layer reports these; the game
// subscribes (the ads pause the time scale and the audio, for instance). It
// also knows the game's version and opens addresses outside the game.
#pragma once

#include <functional>
#include <string>

#include "platform/Signal.h"

namespace vd {

class Application {
public:
    // Raised with true on pause and false on resume.
    static Signal<bool>& Paused();
    // Reports a pause or resume; listeners run only when the state changes.
    static void SetPaused(bool paused);
    static bool isPaused();
    // Asks the windowed loop to end after the current frame.
    static void Quit();
    static bool quitRequested();
    static void ClearQuit();
    // The game's version as built ("1.2.0").
    static std::string version();
    // Opens a web or store address outside the game (the window layer sets how; without
    // one the address is only logged). The last address asked for is kept for tests.
    static void OpenURL(const std::string& url);
    static void SetUrlOpener(std::function<bool(const std::string& url)> opener);
    static const std::string& lastOpenedUrl();
};

}  // namespace vd
