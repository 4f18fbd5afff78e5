// The game as a player starts it: the game window driving the engine host.
// Until the start-up scenes are registered (scene 0), the window shows the art
// gallery. Without a display it says so and points to the headless commands.
#include <iostream>

#include "app/AppCommand.h"
#include "app/ArtGallery.h"
#include "app/WindowSettings.h"
#include "data/StartUpData.h"
#include "platform/GameHost.h"

#ifdef VALDRUNE_HAS_WINDOW
#include "platform/sdl/Window.h"
#endif

int RunGame(AppContext&) {
    if (auto error = StartUpData::Open()) {
        std::cerr << "valdrune: " << *error << "\n";
        return 2;
    }
#ifdef VALDRUNE_HAS_WINDOW
    const WindowSettings& s = WindowSettings::Get();
    vd::sdl::WindowOptions options;
    options.width = s.width;
    options.height = s.height;
    options.fullscreen = s.fullscreen;
    options.audio = !s.mute;
    options.screenshot = s.screenshot;
    options.screenshotAfter = s.after;
    vd::GameHost host;
    std::string error;
    auto window = vd::sdl::Window::Open(options, &error);
    if (!window) {
        std::cerr << "Valdrune cannot open its window (" << error
                  << ").\nWithout a display, use the headless commands (valdrune --help lists them), or run "
                     "offscreen: SDL_VIDEODRIVER=offscreen valdrune --screenshot frame.png\n";
        return 1;
    }
    StartUpData::CreateRegistry();
    if (!host.LoadScene(0)) BuildArtGallery();
    return window->Run(host);
#else
    std::cerr << "Valdrune was built without its window (SDL2 missing); use the headless commands (valdrune --help).\n";
    return 1;
#endif
}
