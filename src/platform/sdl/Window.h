// The game window: a portrait SDL window (540 x 960 by default, resizable)
// whose game view fills it whatever its shape (the screens scale to match its
// width or its height, see Canvas), F11 or Alt+Enter
// for full screen, the mouse as the finger, SDL_mixer sound (silent without a
// device), and the window losing focus as the application pause. It drives a
// GameHost on real time: each display frame (Tick) reads events, hands the real
// time since the last one to the host, which runs whole fixed steps of it, and
// draws the object tree when it changed. Run loops over Tick on the desktop; the
// browser calls Tick from its own animation frame. With SDL_VIDEODRIVER=offscreen
// it renders real frames without a display, for screenshots, tests and benchmarks.
#pragma once

#include <SDL.h>

#include <chrono>
#include <memory>
#include <string>

#include "platform/Math.h"
#include "platform/Result.h"
#include "platform/sdl/MixerAudio.h"
#include "platform/sdl/MouseInput.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/TextRenderer.h"
#include "platform/sdl/TextureCache.h"
#include "platform/sdl/TouchInput.h"

namespace vd {
class GameHost;
}

namespace vd::sdl {

struct WindowOptions {
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    bool audio = true;
    // Open the audio device only once the first frame has been drawn (sounds asked for
    // before then start when it opens), so that nothing but drawing stands before it.
    bool audioAfterFirstFrame = false;
    bool vsync = true;
    std::string title = "Valdrune";
    std::string screenshot;      // save a frame to this PNG file ...
    double screenshotAfter = 1;  // ... after this many seconds of game time, then close
};

class Window {
public:
    // Opens the window and its renderer, or says why no window can be made.
    static Result<std::unique_ptr<Window>> Open(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Runs Tick until the game ends (the window is closed, Application::Quit is called or
    // the screenshot asked for was saved), holding the target frame rate between two
    // ticks; returns the exit code.
    int Run(GameHost& host);
    // One display frame on real time: handles the pending events, advances the host by the
    // real time since the previous Tick (whole fixed steps; none while the window is in the
    // background; the first Tick runs one step so that the first picture shows the started
    // scene), draws and shows the frame if it changed, and saves the screenshot asked for
    // once its time has come. A screenshot run advances exactly one step per Tick instead,
    // so that its picture does not depend on the machine's speed. Tick never waits and keeps
    // nothing on the stack from one call to the next: a browser's animation frame calls it.
    // False once the game should end; exitCode() then says how it ended.
    bool Tick(GameHost& host);
    int exitCode() const { return exitCode_; }
    // The time since the last Tick was spent away (a hidden page): the next Tick counts only
    // from now, so the game resumes where it stood instead of catching up.
    void RestartClock() { lastTick_ = std::chrono::steady_clock::now(); }
    // One display frame of `realDt` seconds chosen by the caller: events, the host advanced
    // by that much real time (unless paused), the frame drawn (unless no step ran and the
    // window still shows the last one; `always` draws it whatever) but not shown. Tests use it
    // to play at any frame rate. False once the window was asked to close.
    bool Frame(GameHost& host, double realDt, bool always = true);
    // Draws the current state without stepping (used after resizing and for screenshots).
    // Unless `always`, a frame that would look like the last one is skipped; returns
    // whether it drew.
    bool Draw(bool always = true);
    // Saves what the last Draw produced (the game view only) as a PNG; the reason on failure.
    Status SaveScreenshot(const std::string& path);

    // The game view inside the window, in window pixels.
    SDL_Rect View() const { return view_; }
    // Window pixels of a point of the game view given in its own pixels (origin bottom-left).
    SDL_Point ViewToWindow(Vec2 screen) const;
    void SetFullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }
    bool audioOpen() const { return audio_ && audio_->isOpen(); }
    SceneRenderer& renderer() { return *scene_; }
    TextureCache& art() { return *art_; }
    MouseInput& mouse() { return mouse_; }
    TouchInput& touch() { return touch_; }
    SDL_Window* sdlWindow() const { return window_; }
    SDL_Renderer* sdlRenderer() const { return renderer_; }

private:
    Window() = default;
    void UpdateView();
    void SetIcon();
    bool HandleEvent(const SDL_Event& event);
    void OpenAudio();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<TextureCache> art_;
    std::unique_ptr<TextRenderer> text_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<MixerAudio> audio_;
    MouseInput mouse_;
    TouchInput touch_;
    SDL_Rect view_{0, 0, 540, 960};
    WindowOptions options_;
    bool fullscreen_ = false;
    bool closeRequested_ = false;
    bool focusPaused_ = false;
    bool audioWaiting_ = false;  // the audio device opens after the first drawn frame
    bool drawn_ = false;         // a frame has been drawn
    bool lastFrameDrawn_ = false;
    bool presented_ = false;  // Tick has shown a frame
    bool ticking_ = false;    // Tick has run: lastTick_ holds when
    std::chrono::steady_clock::time_point lastTick_{};
    int screenshotSteps_ = 0;  // steps run by a screenshot run so far
    int exitCode_ = 0;
    bool redraw_ = true;            // the window's contents were lost or resized: draw the next frame whatever it shows
    void (*glFinish_)() = nullptr;  // set offscreen with an OpenGL renderer
    bool backKept_ = false;         // a software renderer: its back buffer keeps the last frame
};

}  // namespace vd::sdl
