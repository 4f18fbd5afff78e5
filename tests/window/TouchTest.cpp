// A touch screen's finger as the player's finger: SDL's finger events reach the
// same pointer path as the mouse, in game-view pixels. One finger plays at a
// time; the bars, a second finger and the system's mouse copy of a touch do not
// touch the game; and the real level is played by touch as by the mouse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "data/Data.h"
#include "level/LevelMap.h"
#include "level/Tower.h"
#include "shell/HomeScene.h"

using namespace vd;

namespace {

// A finger event at a point given in window pixels (SDL gives fractions of the window).
void PushFinger(const sdl::Window& window, Uint32 type, SDL_FingerID finger, SDL_Point p) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window.sdlWindow(), &w, &h);
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = static_cast<float>(p.x) / static_cast<float>(w);
    e.tfinger.y = static_cast<float>(p.y) / static_cast<float>(h);
    e.tfinger.pressure = type == SDL_FINGERUP ? 0 : 1;
    SDL_PushEvent(&e);
}

// A mouse event that SDL made of a touch, or a real mouse's.
void PushMouse(Uint32 type, SDL_Point p, Uint32 which) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = which;
        e.motion.x = p.x;
        e.motion.y = p.y;
    } else {
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = p.x;
        e.button.y = p.y;
    }
    SDL_PushEvent(&e);
}

using WindowTouchTest = vd::testing::WindowTest;

}  // namespace

TEST_F(WindowTouchTest, OneFingerDrivesThePointerAndEverythingElseIsIgnored) {
    Open(1000, 960);  // wider than the layout: the game fills it all the same
    AddCamera();
    std::string got;
    std::vector<Vec2> at;
    sdl::MouseInput::SetHandlers({[&](Vec2 p) { got += 'p', at.push_back(p); },
                                  [&](Vec2 p) { got += 'm', at.push_back(p); },
                                  [&](Vec2 p) { got += 'r', at.push_back(p); }});
    const SDL_Point a{500, 400}, b{560, 460}, c{300, 800};
    const struct {
        const char* what;
        std::function<void()> push;
        const char* expected;
        SDL_Point first = {500, 400};  // where the pointer's press lands
    } cases[] = {
        {"press, drag, lift",
         [&] {
             PushFinger(*window, SDL_FINGERDOWN, 7, a);
             PushFinger(*window, SDL_FINGERMOTION, 7, b);
             PushFinger(*window, SDL_FINGERUP, 7, b);
         },
         "pmr"},
        {"a second finger while the first is down",
         [&] {
             PushFinger(*window, SDL_FINGERDOWN, 1, a);
             PushFinger(*window, SDL_FINGERDOWN, 2, c);
             PushFinger(*window, SDL_FINGERMOTION, 2, b);
             PushFinger(*window, SDL_FINGERUP, 2, b);
             PushFinger(*window, SDL_FINGERMOTION, 1, b);
             PushFinger(*window, SDL_FINGERUP, 1, b);
         },
         "pmr"},
        {"a touch near the window's edge, far outside the portrait layout",
         [&] {
             PushFinger(*window, SDL_FINGERDOWN, 3, {40, 400});
             PushFinger(*window, SDL_FINGERMOTION, 3, b);
             PushFinger(*window, SDL_FINGERUP, 3, b);
         },
         "pmr",
         {40, 400}},
        {"the mouse copy of a held finger",
         [&] {
             PushFinger(*window, SDL_FINGERDOWN, 4, a);
             PushMouse(SDL_MOUSEBUTTONDOWN, c, 0);
             PushMouse(SDL_MOUSEMOTION, c, 0);
             PushMouse(SDL_MOUSEBUTTONUP, c, 0);
             PushFinger(*window, SDL_FINGERUP, 4, a);
         },
         "pr"},
        {"SDL's own mouse made of a touch",
         [&] {
             PushMouse(SDL_MOUSEBUTTONDOWN, a, SDL_TOUCH_MOUSEID);
             PushMouse(SDL_MOUSEBUTTONUP, a, SDL_TOUCH_MOUSEID);
         },
         ""},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.what);
        got.clear();
        at.clear();
        t.push();
        window->Frame(*host, 1.0 / 60);
        EXPECT_EQ(got, t.expected);
        EXPECT_FALSE(window->touch().active()) << "a finger is still held after its lift";
        // Whichever finger drove it, the pointer went where the first finger went.
        if (got == "pmr") {
            EXPECT_FLOAT_EQ(at[0].x, static_cast<float>(t.first.x));
            EXPECT_FLOAT_EQ(at[0].y, static_cast<float>(960 - t.first.y));  // the view's y grows upwards
            EXPECT_FLOAT_EQ(at[1].x, static_cast<float>(b.x));
            EXPECT_FLOAT_EQ(at[2].y, static_cast<float>(960 - b.y));
        }
    }
    sdl::MouseInput::SetHandlers({});
}

namespace {
class TouchPlayTest : public vd::testing::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        Data::Set(keys::FirstOpenLanguage, false);  // a returning player: home opens without the language choice
        HomeScene::Register(*host);
        host->LoadScene(GameScene::kName);
    }
    RoomTower* Room(int index) {
        LevelMap* map = GameController::Instance() ? GameController::Instance()->CurrentLevelMap() : nullptr;
        VisitTower* vt = map ? map->visitTower() : nullptr;
        return vt && index < static_cast<int>(vt->slots.size()) ? vt->slots[index] : nullptr;
    }
    // A finger pressed at `from`, moved to `to` over a few frames and lifted there; a second
    // finger lands, moves and lifts on the way, as a player's other hand might.
    void FingerDrag(SDL_Point from, SDL_Point to, bool secondFinger) {
        PushFinger(*window, SDL_FINGERDOWN, 11, from);
        window->Frame(*host, 1.0 / 60);
        for (int i = 1; i <= 12; ++i) {
            PushFinger(*window, SDL_FINGERMOTION, 11,
                       {from.x + (to.x - from.x) * i / 12, from.y + (to.y - from.y) * i / 12});
            if (secondFinger && i == 4) PushFinger(*window, SDL_FINGERDOWN, 12, {to.x, from.y});
            if (secondFinger && i == 6) PushFinger(*window, SDL_FINGERMOTION, 12, {from.x, to.y});
            if (secondFinger && i == 8) PushFinger(*window, SDL_FINGERUP, 12, {from.x, to.y});
            window->Frame(*host, 1.0 / 60);
        }
        PushFinger(*window, SDL_FINGERUP, 11, to);
        window->Frame(*host, 1.0 / 60);
    }
};
}  // namespace

TEST_F(TouchPlayTest, AFingerSendsTheHeroIntoTheRoomItLetsGoOver) {
    for (bool second : {false, true}) {
        SCOPED_TRACE(second ? "with a second finger on the way" : "one finger");
        if (second) host->LoadScene(GameScene::kName);  // level 1 again, afresh
        ASSERT_TRUE(PlayUntil([&] { return HeroHasControl(); }, 20));
        Player* hero = GameController::Instance()->GetPlayer();
        RoomTower* target = Room(1);
        ASSERT_NE(target, nullptr);
        FingerDrag(OnScreen(hero->transform().position()), OnScreen(target->transform().position()), second);
        EXPECT_TRUE(PlayUntil([&] { return hero->ParentRoom() == target; }, 5)) << "the touch drag was lost";
    }
}

TEST_F(TouchPlayTest, ATapOnAButtonActsTheFirstTime) {
    ASSERT_TRUE(PlayUntil([&] { return HeroHasControl(); }, 20));
    GameObject* home = Named(*host, "BtnHome");
    ASSERT_NE(home, nullptr);
    const SDL_Point p = window->ViewToWindow(Canvas::CanvasToScreen(home->transform().position().xy()));
    // Down and up between two frames, as a quick tap arrives.
    PushFinger(*window, SDL_FINGERDOWN, 5, p);
    PushFinger(*window, SDL_FINGERUP, 5, p);
    window->Frame(*host, 1.0 / 60);
    EXPECT_TRUE(PlayUntil([&] { return GameController::Instance() == nullptr; }, 5)) << "the tap did nothing";
}
