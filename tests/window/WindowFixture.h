// Opens the real game window offscreen (SDL_VIDEODRIVER=offscreen, dummy audio)
// around a fresh engine host, and reads back the pixels it drew.
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/GameHost.h"
#include "platform/Graphics.h"
#include "platform/sdl/Window.h"

namespace vd::testing {

// Where the tests put their screenshots: test-output/window beside the test program.
inline std::string OutputDir() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    const auto dir = (ec ? std::filesystem::temp_directory_path() : exe.parent_path()) / "test-output" / "window";
    std::filesystem::create_directories(dir, ec);
    return dir.string();
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The window keeps its first frame's pictures in the cache directory: a private one.
        setenv("XDG_CACHE_HOME", (std::filesystem::temp_directory_path() / "valdrune-test-cache").c_str(), 1);
        host = std::make_unique<GameHost>();
        Open(540, 960);
    }
    void TearDown() override {
        window.reset();
        host.reset();
    }
    void Open(int w, int h) {
        window.reset();
        sdl::WindowOptions options;
        options.width = w;
        options.height = h;
        options.vsync = false;
        auto opened = sdl::Window::Open(options);
        ASSERT_TRUE(opened.ok()) << opened.error();
        window = std::move(*opened);
    }
    // A camera at the origin showing 10 world units of height over a plain background.
    Camera* AddCamera(Color background = {0, 0, 1, 1}) {
        GameObject* o = GameObject::Create("Main Camera");
        o->tag = "MainCamera";
        Camera* c = o->AddComponent<Camera>();
        c->orthographicSize = 5;
        c->backgroundColor = background;
        return c;
    }
    GameObject* AddCanvas(int sortingOrder = 0) {
        GameObject* o = GameObject::Create("Canvas");
        o->AddComponent<Canvas>()->sortingOrder = sortingOrder;
        return o;
    }
    // A plain coloured rectangle of the interface at a canvas position.
    Image* AddRect(GameObject* canvas, Vec2 position, Vec2 size, Color color) {
        GameObject* o = GameObject::Create("Rect", &canvas->transform());
        o->transform().SetLocalPosition({position.x, position.y, 0});
        o->AddComponent<RectTransform>()->sizeDelta = size;
        Image* img = o->AddComponent<Image>();
        img->color = color;
        return img;
    }
    // The colour drawn at a pixel of the game view (x from the left, y from the top).
    SDL_Color Pixel(int x, int y) {
        const SDL_Rect view = window->View();
        SDL_Rect r{view.x + x, view.y + y, 1, 1};
        Uint32 p = 0;
        SDL_RenderReadPixels(window->sdlRenderer(), &r, SDL_PIXELFORMAT_RGBA8888, &p, 4);
        return {static_cast<Uint8>(p >> 24), static_cast<Uint8>(p >> 16), static_cast<Uint8>(p >> 8),
                static_cast<Uint8>(p)};
    }
    static bool Near(SDL_Color c, int r, int g, int b, int tolerance = 12) {
        return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
    }

    std::unique_ptr<GameHost> host;
    std::unique_ptr<sdl::Window> window;
};

}  // namespace vd::testing
