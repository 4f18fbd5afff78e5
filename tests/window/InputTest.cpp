// The mouse as the finger and the window's focus as the application pause.
#include <vector>

#include "WindowFixture.h"
#include "platform/Application.h"
#include "platform/Time.h"

using namespace vd;
using vd::testing::WindowTest;

namespace {
void PushButton(Uint32 type, SDL_Point p) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = p.x;
    e.button.y = p.y;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
}
void PushMotion(SDL_Point p) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = p.x;
    e.motion.y = p.y;
    SDL_PushEvent(&e);
}
void PushWindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    SDL_PushEvent(&e);
}
}  // namespace

TEST_F(WindowTest, MouseReachesThePointerPathInGameViewPixels) {
    Open(1000, 960);  // wider than the layout: the game view is the whole window
    Camera* camera = AddCamera();
    std::vector<std::pair<char, Vec2>> got;
    sdl::MouseInput::SetHandlers({[&](Vec2 p) { got.emplace_back('p', p); }, [&](Vec2 p) { got.emplace_back('m', p); },
                                  [&](Vec2 p) { got.emplace_back('r', p); }});
    // A press on a world point, a drag, a release: as a player's finger.
    const SDL_Point start = window->ViewToWindow(camera->WorldToScreenPoint({1, 2, 0}).xy());
    PushButton(SDL_MOUSEBUTTONDOWN, start);
    PushMotion({start.x + 50, start.y + 20});
    PushButton(SDL_MOUSEBUTTONUP, {start.x + 50, start.y + 20});
    window->Frame(*host, 1.0 / 60);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].first, 'p');
    const Vec3 world = camera->ScreenToWorldPoint(got[0].second);
    EXPECT_NEAR(world.x, 1, 0.02);
    EXPECT_NEAR(world.y, 2, 0.02);
    EXPECT_EQ(got[1].first, 'm');
    EXPECT_FLOAT_EQ(got[1].second.x, got[0].second.x + 50);
    EXPECT_FLOAT_EQ(got[1].second.y, got[0].second.y - 20);  // the view's y grows upwards
    EXPECT_EQ(got[2].first, 'r');

    // Near the window's edge, where a portrait view would have left bars, a press is a touch too.
    got.clear();
    PushButton(SDL_MOUSEBUTTONDOWN, {20, 400});
    PushButton(SDL_MOUSEBUTTONUP, {20, 400});
    window->Frame(*host, 1.0 / 60);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].first, 'p');
    EXPECT_FLOAT_EQ(got[0].second.x, 20);
    EXPECT_FLOAT_EQ(got[0].second.y, 560);
    sdl::MouseInput::SetHandlers({});
}

TEST_F(WindowTest, LosingFocusPausesTheGameUntilItComesBack) {
    AddCamera();
    std::vector<bool> notices;
    Connection heard = Application::Paused().Connect([&](bool paused) { notices.push_back(paused); });
    window->Frame(*host, 1.0 / 60);
    const auto before = Time::frameCount();
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    window->Frame(*host, 1.0 / 60);
    window->Frame(*host, 1.0 / 60);
    EXPECT_TRUE(Application::isPaused());
    EXPECT_EQ(Time::frameCount(), before);  // no frame of the game ran while away
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    window->Frame(*host, 1.0 / 60);
    EXPECT_FALSE(Application::isPaused());
    EXPECT_EQ(Time::frameCount(), before + 1);
    EXPECT_EQ(notices, (std::vector<bool>{true, false}));
}

TEST_F(WindowTest, F11TogglesFullScreen) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_F11;
    SDL_PushEvent(&e);
    window->Frame(*host, 1.0 / 60);
    EXPECT_TRUE(window->fullscreen());
    SDL_PushEvent(&e);
    window->Frame(*host, 1.0 / 60);
    EXPECT_FALSE(window->fullscreen());
}
