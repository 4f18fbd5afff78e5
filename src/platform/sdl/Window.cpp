#include "platform/sdl/Window.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/Application.h"
#include "platform/Camera.h"
#include "platform/GameHost.h"
#include "platform/InputField.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/Time.h"

namespace vd::sdl {
namespace {
// Whether the machine has a graphics device OpenGL could draw on: without one, Mesa
// emulates it on the processor.
bool HasGraphicsDevice() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
    }
    return false;
}

// On X, SDL opens an input method at start, for which libX11 parses the locale's whole compose
// table (several thousand lines, the larger part of the video system's start). libX11 keeps the
// parsed table in the folder XCOMPOSECACHE names and reads it back on the next start; unless the
// player has chosen a folder of their own (the variable, or ~/.compose-cache, which libX11 uses
// then), the game's cache folder serves. libX11 checks the kept table against the compose file
// itself, and keeps none for root.
void KeepComposeTableInCache() {
    const char* display = std::getenv("DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (!display || !*display || (driver && *driver && std::string(driver) != "x11")) return;
    const char* chosen = std::getenv("XCOMPOSECACHE");
    const char* home = std::getenv("HOME");
    std::error_code ec;
    if ((chosen && *chosen) ||
        (home && *home && std::filesystem::is_directory(std::string(home) + "/.compose-cache", ec)))
        return;
    const std::string dir = (std::filesystem::path(Paths::CacheDir()) / "compose").string();
    std::filesystem::create_directories(dir, ec);
    if (!ec) setenv("XCOMPOSECACHE", dir.c_str(), 0);
}

// Whether an OpenGL renderer is drawn by the processor (llvmpipe, softpipe and the like).
bool EmulatedOpenGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string(info.name).rfind("opengl", 0) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned);
    auto glGetString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = glGetString ? glGetString(0x1F01 /* GL_RENDERER */) : nullptr;
    if (!name) return false;
    const std::string gl = reinterpret_cast<const char*>(name);
    return gl.find("llvmpipe") != std::string::npos || gl.find("softpipe") != std::string::npos ||
           gl.find("Software Rasterizer") != std::string::npos;
}

// The renderer that draws the game. Where OpenGL would only be emulated on the processor
// (offscreen, a virtual display, a machine without a graphics device), SDL's own software
// renderer is the better one: it draws a level's frame in about half the time, on one
// thread where llvmpipe wakes one per core for every frame (which keeps still screens
// from sleeping), needs a third of the memory, and starts without loading Mesa's driver
// and compiler. A graphics device gets the accelerated renderer. SDL_RENDER_DRIVER
// still chooses by hand.
SDL_Renderer* CreateRenderer(SDL_Window* window, bool vsync) {
    const Uint32 accelerated = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const char* video = SDL_GetCurrentVideoDriver();
    const bool offscreen = video && std::string(video) == "offscreen";
    SDL_Renderer* renderer = nullptr;
#ifdef __EMSCRIPTEN__
    // In the browser the canvas's WebGL draws, at the screen's own pixels: SDL's software
    // renderer there can only fill a framebuffer of the page's (CSS) size, a third of a
    // phone's pixels each way, which the browser then stretches soft.
    const bool webGl = true;
#else
    const bool webGl = false;
#endif
    if ((chosen && *chosen) || webGl) {
        renderer = SDL_CreateRenderer(window, -1, accelerated);
    } else if (!offscreen && HasGraphicsDevice()) {
        renderer = SDL_CreateRenderer(window, -1, accelerated);
        if (renderer && EmulatedOpenGl(renderer)) {
            SDL_DestroyRenderer(renderer);
            renderer = nullptr;
        }
    }
    if (!renderer) {
        // The software renderer's frames go to the window through the video system's own
        // framebuffer, not through an OpenGL texture SDL would otherwise make for them (which
        // loads Mesa after all). SDL_FRAMEBUFFER_ACCELERATION still chooses by hand.
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    return renderer;
}
}  // namespace

Result<std::unique_ptr<Window>> Window::Open(const WindowOptions& options) {
    auto fail = [](const std::string& what) { return Fail(what + ": " + SDL_GetError()); };
    if (options.width < 90 || options.height < 160 || options.width > 8192 || options.height > 8192)
        return Fail("window size " + std::to_string(options.width) + "x" + std::to_string(options.height) +
                    " is outside 90x160 to 8192x8192");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Touches arrive as finger events (TouchInput); SDL's own mouse made of them would be a second pointer.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    KeepComposeTableInCache();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail("cannot start the video system");
    if (!(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG)) Log::Warn(std::string("art: no PNG support: ") + IMG_GetError());
    // Store and web pages open in the desktop's own browser.
    Application::SetUrlOpener([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; });

    std::unique_ptr<Window> w(new Window());
    w->options_ = options;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                  options.height, flags);
    if (!w->window_) return fail("cannot open a window");
    w->fullscreen_ = options.fullscreen;
    SDL_SetWindowMinimumSize(w->window_, 90, 160);
    w->renderer_ = CreateRenderer(w->window_, options.vsync);
    if (!w->renderer_) return fail("cannot create a renderer");
    SDL_SetRenderDrawBlendMode(w->renderer_, SDL_BLENDMODE_BLEND);
    // Offscreen, an OpenGL renderer draws into a buffer that is never swapped: without a
    // finish after each frame the driver keeps every frame's commands and memory grows.
    SDL_RendererInfo info{};
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::string(driver) == "offscreen" && SDL_GetRendererInfo(w->renderer_, &info) == 0 &&
        std::string(info.name).rfind("opengl", 0) == 0)
        w->glFinish_ = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
    // A software renderer's back buffer keeps the last frame (its frames are copied to the
    // screen): only the changed parts of a frame need copying to it.
    if (SDL_GetRendererInfo(w->renderer_, &info) == 0)
        w->backKept_ = std::string(info.name) == "software" || EmulatedOpenGl(w->renderer_);
    w->art_ = std::make_unique<TextureCache>(w->renderer_);
    w->art_->SetDiskCache((std::filesystem::path(Paths::CacheDir()) / "art").string());
    w->text_ = std::make_unique<TextRenderer>(w->renderer_);
    w->scene_ = std::make_unique<SceneRenderer>(w->renderer_, *w->art_, *w->text_);
    w->scene_->SetBackBufferKept(w->backKept_);
#ifdef __EMSCRIPTEN__
    // WebGL draws: every frame whole, and pictures stretched by the graphics processor.
    w->scene_->SetDrawnWhole(true);
    w->art_->SetStretchFree(true);
#endif
    if (options.audio) {
        w->audio_ = std::make_unique<MixerAudio>();
        if (options.audioAfterFirstFrame) {
            AudioBackend::SetCurrent(w->audio_.get());
            w->audioWaiting_ = true;
        } else {
            w->OpenAudio();
        }
    }
    w->UpdateView();
    w->SetIcon();
    return w;
}

Window::~Window() {
    if (audio_ && &AudioBackend::Current() == audio_.get()) AudioBackend::SetCurrent(nullptr);
    audio_.reset();
    scene_.reset();
    text_.reset();
    art_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::OpenAudio() {
    audioWaiting_ = false;
    if (audio_->Open()) AudioBackend::SetCurrent(audio_.get());
    else if (&AudioBackend::Current() == audio_.get())
        AudioBackend::SetCurrent(nullptr);  // the silent backend plays on
}

void Window::SetIcon() {
    const std::string path = Paths::Asset("art/Hero.svg");
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return;
    if (SDL_Surface* icon = IMG_LoadSizedSVG_RW(rw, 48, 64)) {
        SDL_SetWindowIcon(window_, icon);
        SDL_FreeSurface(icon);
    }
    SDL_RWclose(rw);
}

void Window::UpdateView() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    w = std::max(w, 1);
    h = std::max(h, 1);
    // The game fills the whole window: its screen canvases match the window's width or height
    // by its shape, and the world's camera shows what the window's shape lets it.
    const int vw = w, vh = h;
    view_ = {0, 0, vw, vh};
    // Three quarters more than the view's height: a level's background, drawn up to about 1.6
    // times as tall as the view, gets a texture of its own size and is copied rather than stretched
    // up under every changed part of a waiting level (much the slowest drawing a software
    // renderer does), while a win's close-up stretches its pictures a little instead of
    // keeping textures of twice the view's size.
    // Where stretching is free (a graphics processor) the view's longer side is enough: a
    // texture past it costs rasterising many times over for what the stretch gives anyway.
    if (art_) art_->SetMaxSide(art_->stretchFree() ? std::max(vh, vw) : std::max(vh * 7 / 4, vw));
    Camera::SetScreenSize({static_cast<float>(vw), static_cast<float>(vh)});
}

SDL_Point Window::ViewToWindow(Vec2 screen) const {
    // Renderer pixels equal window pixels except on high-density displays: scale back.
    int ww = 0, wh = 0, rw = 0, rh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &rw, &rh);
    const float kx = rw > 0 ? static_cast<float>(ww) / rw : 1, ky = rh > 0 ? static_cast<float>(wh) / rh : 1;
    return {static_cast<int>(std::lround((view_.x + screen.x) * kx)),
            static_cast<int>(std::lround((view_.y + view_.h - screen.y) * ky))};
}

void Window::SetFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
    UpdateView();
}

bool Window::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: closeRequested_ = true; return true;
        case SDL_WINDOWEVENT:
            redraw_ = true;  // shown, exposed, resized: what was on screen may be gone
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED: UpdateView(); break;
                case SDL_WINDOWEVENT_LEAVE: mouse_.LiftIfReleased(); break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    mouse_.LiftIfReleased();
                    // The player switched away: the game pauses as a phone app sent to the background.
                    if (!focusPaused_) {
                        focusPaused_ = true;
                        AudioBackend::Current().PauseAll(true);
                        Application::SetPaused(true);
                    }
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    if (focusPaused_) {
                        focusPaused_ = false;
                        AudioBackend::Current().PauseAll(false);
                        Application::SetPaused(false);
                    }
                    break;
                default: break;
            }
            return true;
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_F11 ||
                (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT) != 0)) {
                SetFullscreen(!fullscreen_);
                return true;
            }
            if (e.key.keysym.sym == SDLK_ESCAPE && fullscreen_) {
                SetFullscreen(false);
                return true;
            }
            if (e.key.keysym.sym == SDLK_BACKSPACE && InputField::Focused()) {
                InputField::Backspace();
                return true;
            }
            if ((e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) && InputField::Focused()) {
                InputField::Submit();
                return true;
            }
            return false;
        case SDL_RENDER_TARGETS_RESET:
            redraw_ = true;  // the kept frame may be gone with the textures
            return true;
        case SDL_TEXTINPUT:
            // Typed characters go to the text field that has the keyboard, if any.
            InputField::TypeText(e.text.text);
            return true;
        default: {
            // Mouse coordinates arrive in window pixels; the view is in renderer pixels.
            SDL_Event scaled = e;
            int ww = 0, wh = 0, rw = 0, rh = 0;
            SDL_GetWindowSize(window_, &ww, &wh);
            SDL_GetRendererOutputSize(renderer_, &rw, &rh);
            if (touch_.Handle(e, view_, rw, rh)) return true;
            // While a finger plays, mouse events are the system's copy of that finger, not another pointer.
            const bool mouse =
                e.type == SDL_MOUSEMOTION || e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP;
            if (mouse &&
                (touch_.active() || (e.type == SDL_MOUSEMOTION ? e.motion.which : e.button.which) == SDL_TOUCH_MOUSEID))
                return false;
            if (ww > 0 && wh > 0 && (ww != rw || wh != rh)) {
                const float kx = static_cast<float>(rw) / ww, ky = static_cast<float>(rh) / wh;
                if (e.type == SDL_MOUSEMOTION) {
                    scaled.motion.x = static_cast<Sint32>(e.motion.x * kx);
                    scaled.motion.y = static_cast<Sint32>(e.motion.y * ky);
                } else if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) {
                    scaled.button.x = static_cast<Sint32>(e.button.x * kx);
                    scaled.button.y = static_cast<Sint32>(e.button.y * ky);
                }
            }
            return mouse_.Handle(scaled, view_);
        }
    }
}

bool Window::Draw(bool always) {
    always = always || redraw_;
    // The scene renderer draws the bars around the view with each whole frame.
    if (!scene_->Draw(view_, always)) return false;
    redraw_ = false;
    drawn_ = true;
    // Run the queued drawing now: the queue must not grow when frames are read back instead of shown.
    SDL_RenderFlush(renderer_);
    if (glFinish_) glFinish_();
    return true;
}

bool Window::Frame(GameHost& host, double realDt, bool always) {
    if (audioWaiting_ && drawn_) OpenAudio();
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
    // In the background the game stands still, and the time away is not caught up after.
    int steps = 0;
    if (focusPaused_) host.DropPendingTime();
    else steps = host.Advance(realDt);
    // A display faster than the game's step shows frames in which no step ran: the game looks
    // as it did, so there is nothing to draw unless the window lost what it showed.
    lastFrameDrawn_ = (steps > 0 || always || redraw_ || !drawn_) && Draw(always);
    return !closeRequested_;
}

Status Window::SaveScreenshot(const std::string& path) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, view_.w, view_.h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return Fail(std::string("cannot make the screenshot: ") + SDL_GetError());
    Status saved = Ok();
    if (SDL_RenderReadPixels(renderer_, &view_, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) != 0) {
        saved = Fail(std::string("cannot read the frame: ") + SDL_GetError());
    } else {
        std::error_code ec;
        const auto parent = std::filesystem::path(path).parent_path();
        if (!parent.empty()) std::filesystem::create_directories(parent, ec);
        if (IMG_SavePNG(s, path.c_str()) != 0) saved = Fail("cannot write '" + path + "': " + IMG_GetError());
    }
    SDL_FreeSurface(s);
    return saved;
}

bool Window::Tick(GameHost& host) {
    using clock = std::chrono::steady_clock;
    const auto now = clock::now();
    const bool screenshot = !options_.screenshot.empty();
    double realDt = GameHost::kFixedStep;
    if (!ticking_) {
        ticking_ = true;
        screenshotSteps_ = 0;
        exitCode_ = 0;
        Application::ClearQuit();
    } else if (!screenshot) {
        realDt = std::chrono::duration<double>(now - lastTick_).count();
    }
    lastTick_ = now;
    if (closeRequested_ || Application::quitRequested()) return false;
    // A screenshot run draws every frame; otherwise an unchanged frame is neither drawn nor shown.
    const uint64_t before = host.frame();
    if (!Frame(host, realDt, screenshot)) return false;
    if (screenshot) {
        screenshotSteps_ += static_cast<int>(host.frame() - before);
        if (screenshotSteps_ * GameHost::kFixedStep + 1e-9 >= options_.screenshotAfter) {
            if (Status saved = SaveScreenshot(options_.screenshot); !saved) {
                Log::Warn("screenshot: " + saved.error());
                exitCode_ = 1;
            } else {
                Log::Info("screenshot saved to " + options_.screenshot);
            }
            return false;
        }
    }
    if (lastFrameDrawn_) {
        SDL_RenderPresent(renderer_);
        // The moment a player first sees the game, for the start-up benchmarks (--verbose shows it).
        if (!presented_) Log::Info("first frame shown");
        presented_ = true;
    }
    return !closeRequested_ && !Application::quitRequested();
}

int Window::Run(GameHost& host) {
    using clock = std::chrono::steady_clock;
    ticking_ = false;
    for (;;) {
        const auto start = clock::now();
        if (!Tick(host)) break;
        if (!options_.screenshot.empty()) continue;
        // Hold the target frame rate whatever the display does: a present that does not wait
        // for the screen (a virtual display, no vsync) would otherwise spin the processor.
        const int fps = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : 60;
        const double spent = std::chrono::duration<double>(clock::now() - start).count();
        if (spent < 1.0 / fps) SDL_Delay(static_cast<Uint32>((1.0 / fps - spent) * 1000));
    }
    return exitCode_;
}

}  // namespace vd::sdl
