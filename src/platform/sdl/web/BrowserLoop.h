// The game's frame loop in the browser. A page cannot be held in a loop of its
// own: the browser calls the game once per animation frame (in step with the
// screen, and not at all while the tab is hidden), and each call runs one
// frame of the window. Hiding the page pauses the game and its sound at once,
// as a phone app sent to the background, and showing it again resumes them;
// the first touch, click or key unlocks the sound, which browsers keep silent
// until the player has touched the page.
#pragma once

namespace vd {
class GameHost;
}

namespace vd::sdl {
class Window;
}

namespace vd::sdl::web {

class BrowserLoop {
public:
    // Hands the window's frames to the browser and gives the browser back its thread. The
    // game runs on from the browser's calls; the caller's stack (the window, the host) stays
    // as it is and nothing after this call runs.
    [[noreturn]] static void Run(Window& window, GameHost& host);
    // The page was hidden (true) or shown again (false).
    static void SetPageHidden(bool hidden);
};

}  // namespace vd::sdl::web
