#include "platform/sdl/web/BrowserLoop.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/Application.h"
#include "platform/Audio.h"
#include "platform/GameHost.h"
#include "platform/Log.h"
#include "platform/sdl/Window.h"

// BrowserLibrary.js
extern "C" void valdrune_unlock_audio_on_gesture();
extern "C" void valdrune_watch_page_visibility();
extern "C" int valdrune_page_hidden();
extern "C" void valdrune_resend_page_resize();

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

// The canvas is kept at the page's size of it times the screen's pixel density, so that a
// phone's three pixels a point are all drawn. SDL reads the density when it makes the window
// and again at each resize of the page; when the density changed between the two (as a page
// starts under a phone's emulation, or is moved to another screen or zoomed), the canvas is
// left at the old density until the next resize. Each frame looks, and a mismatch sends SDL
// the page's resize again (at most twice a second), which reads the density afresh and
// resizes the canvas and the game's view to it.
void KeepCanvasAtDevicePixels() {
    double cssW = 0, cssH = 0;
    int cw = 0, ch = 0;
    if (emscripten_get_element_css_size("#canvas", &cssW, &cssH) != EMSCRIPTEN_RESULT_SUCCESS ||
        emscripten_get_canvas_element_size("#canvas", &cw, &ch) != EMSCRIPTEN_RESULT_SUCCESS || cssW < 1 || cssH < 1)
        return;
    const double density = emscripten_get_device_pixel_ratio();
    const int wantW = static_cast<int>(std::floor(cssW * density)),
              wantH = static_cast<int>(std::floor(cssH * density));
    if (std::abs(cw - wantW) <= 1 && std::abs(ch - wantH) <= 1) return;
    static double lastAsked = -1e9;
    const double now = emscripten_get_now();
    if (now - lastAsked < 500) return;
    lastAsked = now;
    Log::Info("the canvas is " + std::to_string(cw) + "x" + std::to_string(ch) + " pixels where the page shows it at " +
              std::to_string(wantW) + "x" + std::to_string(wantH) + " device pixels: resized");
    valdrune_resend_page_resize();
}

void OneFrame(void*) {
    Loop& loop = TheLoop();
    // A hidden page does no work (a browser that still calls its frames is answered at once).
    if (loop.hidden) return;
    KeepCanvasAtDevicePixels();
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
    // Back on screen: the game goes on from where it stood, the time away not caught up.
    if (!hidden && loop.window && loop.host) {
        loop.window->RestartClock();
        loop.host->DropPendingTime();
    }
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
