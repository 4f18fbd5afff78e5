#include "platform/sdl/web/BrowserLoop.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstdlib>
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

// SDL draws at the window's size times the pixel density it read when the window was made.
// When the density changed before SDL could see it (as a page starts under a phone's
// emulation), the canvas can be left larger than what SDL draws, and the game would sit in a
// corner of it: the canvas is then given the size SDL draws at, and the page's CSS stretches
// it over the same place (less sharp, but whole).
void KeepDrawingOnCanvas(Window& window) {
    int w = 0, h = 0, cw = 0, ch = 0;
    SDL_GetRendererOutputSize(window.sdlRenderer(), &w, &h);
    if (emscripten_get_canvas_element_size("#canvas", &cw, &ch) != EMSCRIPTEN_RESULT_SUCCESS) return;
    if (w < 1 || h < 1 || (cw == w && ch == h)) return;
    Log::Info("the canvas is " + std::to_string(cw) + "x" + std::to_string(ch) + " pixels but the game draws " +
              std::to_string(w) + "x" + std::to_string(h) + ": the canvas takes the game's size");
    emscripten_set_canvas_element_size("#canvas", w, h);
}

void OneFrame(void*) {
    Loop& loop = TheLoop();
    KeepDrawingOnCanvas(*loop.window);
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
