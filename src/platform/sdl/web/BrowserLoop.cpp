#include "platform/sdl/web/BrowserLoop.h"

#include <emscripten.h>

#include <string>

#include "platform/Application.h"
#include "platform/Audio.h"
#include "platform/Log.h"
#include "platform/sdl/Window.h"

// BrowserLibrary.js
extern "C" void valdrune_unlock_audio_on_gesture();
extern "C" void valdrune_watch_page_visibility();
extern "C" int valdrune_page_hidden();

namespace vd::sdl::web {
namespace {
struct Loop {
    Window* window = nullptr;
    GameHost* host = nullptr;
    bool hidden = false;
};
Loop& TheLoop() {
    static Loop loop;
    return loop;
}

void OneFrame(void*) {
    Loop& loop = TheLoop();
    if (loop.window->Tick(*loop.host)) return;
    Log::Info("the game ended (exit code " + std::to_string(loop.window->exitCode()) + ")");
    emscripten_cancel_main_loop();
}
}  // namespace

void BrowserLoop::SetPageHidden(bool hidden) {
    Loop& loop = TheLoop();
    if (hidden == loop.hidden) return;
    loop.hidden = hidden;
    AudioBackend::Current().PauseAll(hidden);
    Application::SetPaused(hidden);
}

void BrowserLoop::Run(Window& window, GameHost& host) {
    Loop& loop = TheLoop();
    loop.window = &window;
    loop.host = &host;
    valdrune_unlock_audio_on_gesture();
    valdrune_watch_page_visibility();
    if (valdrune_page_hidden()) SetPageHidden(true);
    // 0 frames per second: the browser's animation frames set the pace. The call does not
    // return (the browser's thread goes back to the page).
    emscripten_set_main_loop_arg(OneFrame, nullptr, 0, 1);
    __builtin_unreachable();
}

}  // namespace vd::sdl::web

// Called by the page's visibility listener (BrowserLibrary.js).
extern "C" EMSCRIPTEN_KEEPALIVE void valdrune_page_visibility(int hidden) {
    vd::sdl::web::BrowserLoop::SetPageHidden(hidden != 0);
}
