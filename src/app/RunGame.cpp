// The game as a player starts it: the player's data and the catalogues, the
// engine host with physics and pointer input, the game window driving it with
// the mouse as the finger, and the loading screen, which leads to the intro on
// a fresh install and to the home screen after.
// Without a display it says so and points to the headless commands.
#include <cstdlib>
#include <iostream>
#include <memory>

#include "app/AppCommand.h"
#include "app/DailyPopupOpener.h"
#include "app/OnlineBackend.h"
#include "app/WindowSettings.h"
#include "data/Data.h"
#include "flow/GameScene.h"
#include "online/OnlinePopups.h"
#include "online/OnlineWindowOpener.h"
#include "platform/GameHost.h"
#include "platform/Log.h"
#include "platform/Physics2D.h"
#include "platform/PointerInput.h"
#include "platform/Tweens.h"
#include "platform/sdl/Window.h"
#include "shell/GameStart.h"
#include "shell/HomeScene.h"
#include "shell/StartUpData.h"
#include "tools/AutoPlayer.h"
#include "tools/ScreenProbe.h"
#include "ui/PopupController.h"
#ifdef __EMSCRIPTEN__
#include "platform/sdl/web/BrowserLoop.h"
#include "platform/web/BrowserStorage.h"
#endif

namespace {
// What a running game is made of, destroyed in the reverse order. The desktop's game ends
// inside RunGame; the browser calls the game's frames after RunGame has given its thread
// back, so there it is kept on the heap for as long as the page lives.
struct RunningGame {
    vd::GameHost host;
    std::unique_ptr<vd::sdl::Window> window;
    std::unique_ptr<vd::Physics2DWorld> physics;
    std::unique_ptr<vd::PointerInput> input;
    OnlineBackend online;
};

// Shows `message` in the online notice as soon as the window's popups exist (they come with the
// first scene), looking twice a second.
void TellOnceThePopupsAreUp(const std::string& message) {
    vd::Tweens::DelayedCall(
        0.5,
        [message] {
            if (!PopupController::Instance()) return TellOnceThePopupsAreUp(message);
            OnlineNoticePopup::Tell(message);
        },
        true);
}
}  // namespace

int& GameStartLevel() {
    static int level = 0;
    return level;
}

int RunGame(AppContext&) {
#ifdef __EMSCRIPTEN__
    // In the browser the data folder is the page's storage: every committed change is written
    // to it, and a refusal is shown to the player, who plays on without saving.
    (void)vd::web::BrowserStorage::Attach();
#endif
    // The player's store (one game per save: a second one is refused before it opens a window)
    // and the catalogues, before anything reads them.
    if (vd::Status opened = StartUpData::Open(); !opened) {
        std::cerr << "Valdrune: " << opened.error() << "\n";
        return opened.error().rfind("bad catalogue", 0) == 0 ? 2 : 1;
    }
    const WindowSettings& s = WindowSettings::Get();
    vd::sdl::WindowOptions options;
    options.width = s.width;
    options.height = s.height;
    options.fullscreen = s.fullscreen;
    options.audio = !s.mute;
    // The first frame does not wait for the sound device.
    options.audioAfterFirstFrame = true;
    options.screenshot = s.screenshot;
    options.screenshotAfter = s.after;
    auto game = std::make_unique<RunningGame>();
    vd::GameHost& host = game->host;
    // Without a display SDL quietly falls back to drawing offscreen, where nobody could
    // play: say so instead, unless offscreen drawing was asked for (a screenshot, or the
    // video driver chosen by hand).
#ifdef __EMSCRIPTEN__
    const bool noDisplay = false;  // the page's canvas
#else
    const auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    const bool noDisplay = !set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER");
#endif
    vd::Result<std::unique_ptr<vd::sdl::Window>> shown =
        noDisplay && options.screenshot.empty() ? vd::Fail("no display: neither DISPLAY nor WAYLAND_DISPLAY is set")
                                                : vd::sdl::Window::Open(options);
    if (!shown) {
        std::cerr << "Valdrune cannot open its window (" << shown.error()
                  << ").\nWithout a display, use the headless commands (valdrune --help lists them, for example "
                     "valdrune play --level 1 --moves 1,0), or run offscreen: SDL_VIDEODRIVER=offscreen valdrune "
                     "--screenshot frame.png\n";
        return 1;
    }
    game->window = std::move(*shown);
    game->physics = vd::Physics2D::Create(host);
    game->input = std::make_unique<vd::PointerInput>(host);
    // The mouse (or a touch screen's finger) is the finger: the same pointer path as the
    // scripted pointer of the tests.
    vd::sdl::MouseInput::Drive(*game->input);
    // Rankings and backup: the back-end inside the game unless a shared one or none was chosen.
    if (vd::Status started = game->online.Start(); !started) vd::Log::Info("Online: " + started.error());
    if (!game->online.ResetNotice().empty()) TellOnceThePopupsAreUp(game->online.ResetNotice());
    // A demonstration of a level (--autoplay) goes straight to the game scene and a window asked
    // for by name (--open, --online-window) opens over the home screen; a player starts with the
    // loading screen.
    std::string first;
    if (GameStartLevel() > 0) {
        Data::Set(keys::CurrentLevel, GameStartLevel() - 1);
        first = GameScene::kName;
    }
    if (!AutoPlayer::Requested().empty()) first = GameScene::kName;
    else if (!DailyPopupOpener::Requested().empty() || !OnlineWindowOpener::Requested().empty())
        first = HomeScene::kName;
    GameStart::Begin(host, first);
    AutoPlayer::InstallIfRequested();
    DailyPopupOpener::InstallIfRequested();
    OnlineWindowOpener::InstallIfRequested();
    ScreenProbe::InstallIfRequested();
#ifdef __EMSCRIPTEN__
    // The browser runs the frames from here on, for as long as the page lives.
    RunningGame* kept = game.release();
    vd::sdl::web::BrowserLoop::Run(*kept->window, kept->host);
#endif
    const int code = game->window->Run(host);
    vd::sdl::MouseInput::SetHandlers({});
    return code;
}
