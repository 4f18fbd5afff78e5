// Mouse sequences as a real mouse under a real X server sends them, replayed
// through SDL's event queue into the game: events that pile up between two
// frames (a press and the first moves, a whole click with a wobble), a release
// the window never receives, a click on home's Play button, a flick whose moves
// and release come together, a tap in the last moments of the level's opening
// fade. Every gesture acts.
#include <gtest/gtest.h>

#include "GameSceneFixture.h"
#include "data/Data.h"
#include "level/LevelMap.h"
#include "level/Tower.h"
#include "shell/HomeScene.h"

using namespace vd;

namespace {

class RealMouseTest : public vd::testing::GameSceneTest {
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
    SDL_Point HeroOnScreen() { return OnScreen(GameController::Instance()->GetPlayer()->transform().position()); }
    SDL_Point UiOnScreen(const GameObject& o) {
        return window->ViewToWindow(Canvas::CanvasToScreen(o.transform().position().xy()));
    }
    static SDL_Point Lerp(SDL_Point a, SDL_Point b, int i, int n) {
        return {a.x + (b.x - a.x) * i / n, a.y + (b.y - a.y) * i / n};
    }
};

TEST_F(RealMouseTest, APressAndItsFirstMovesInOneFrameStillDragTheHero) {
    // The level's first room wins (10 beats 4), whatever number of moves came with the press.
    for (int movesWithPress : {0, 1, 4}) {
        SCOPED_TRACE(std::to_string(movesWithPress) + " move(s) in the press's frame");
        if (movesWithPress > 0) host->LoadScene(GameScene::kName);  // level 1 again, afresh
        ASSERT_TRUE(PlayUntil([&] { return HeroHasControl(); }, 20));
        Player* hero = GameController::Instance()->GetPlayer();
        RoomTower* target = Room(1);
        ASSERT_NE(target, nullptr);
        const SDL_Point from = HeroOnScreen(), to = OnScreen(target->transform().position());
        PushButton(SDL_MOUSEBUTTONDOWN, from);
        for (int i = 1; i <= movesWithPress; ++i) PushMotion(Lerp(from, to, i, 16));
        window->Frame(*host, 1.0 / 60);
        for (int i = movesWithPress + 1; i <= 16; ++i) {
            PushMotion(Lerp(from, to, i, 16));
            window->Frame(*host, 1.0 / 60);
        }
        PushButton(SDL_MOUSEBUTTONUP, to);
        window->Frame(*host, 1.0 / 60);
        EXPECT_TRUE(PlayUntil([&] { return hero->ParentRoom() == target; }, 5)) << "the drag was lost";
    }
}

TEST_F(RealMouseTest, AReleaseTheWindowNeverSawDoesNotSwallowTheNextClick) {
    ASSERT_TRUE(PlayUntil([&] { return HeroHasControl(); }, 20));
    // Pressed on the hero and let go outside the window: no release arrives.
    const SDL_Point from = HeroOnScreen();
    PushButton(SDL_MOUSEBUTTONDOWN, from);
    window->Frame(*host, 1.0 / 60);
    PushMotion({from.x, from.y + 60});
    window->Frame(*host, 1.0 / 60);
    Play(0.5);
    // Back in the window, a click on Home.
    GameObject* home = Named(*host, "BtnHome");
    ASSERT_NE(home, nullptr);
    ClickUi(*home);
    EXPECT_TRUE(PlayUntil([&] { return GameController::Instance() == nullptr; }, 5))
        << "the click after the lost release did nothing";
}

TEST_F(RealMouseTest, AWholeClickWithAWobbleInOneFrameActsOnPlayAndOnTheLevelsButtons) {
    ASSERT_TRUE(PlayUntil([&] { return HeroHasControl(); }, 20));
    auto wobblyClick = [&](const GameObject& o) {
        const SDL_Point p = UiOnScreen(o);
        PushButton(SDL_MOUSEBUTTONDOWN, p);
        PushMotion({p.x + 3, p.y - 2});
        PushMotion({p.x + 4, p.y - 1});
        PushButton(SDL_MOUSEBUTTONUP, {p.x + 4, p.y - 1});
        window->Frame(*host, 1.0 / 60);
    };
    GameObject* home = Named(*host, "BtnHome");
    ASSERT_NE(home, nullptr);
    wobblyClick(*home);
    ASSERT_TRUE(PlayUntil([&] { return GameController::Instance() == nullptr; }, 5)) << "Home did nothing";
    GameObject* play = nullptr;
    ASSERT_TRUE(
        PlayUntil([&] { return (play = Named(*host, "BtnStart")) != nullptr && play->activeInHierarchy(); }, 5));
    Play(1.0);
    wobblyClick(*play);
    EXPECT_TRUE(PlayUntil([&] { return GameController::Instance() != nullptr; }, 5)) << "Play did nothing";
}

TEST_F(RealMouseTest, AFlickWhoseMovesAndReleaseComeInOneFrameStillMovesTheHero) {
    // A quick drag: the press in one frame, then the moves and the release all before the next.
    ASSERT_TRUE(PlayUntil([&] { return HeroHasControl(); }, 20));
    Player* hero = GameController::Instance()->GetPlayer();
    RoomTower* target = Room(1);
    ASSERT_NE(target, nullptr);
    const SDL_Point from = HeroOnScreen(), to = OnScreen(target->transform().position());
    PushButton(SDL_MOUSEBUTTONDOWN, from);
    window->Frame(*host, 1.0 / 60);
    for (int i = 1; i <= 4; ++i) PushMotion(Lerp(from, to, i, 4));
    PushButton(SDL_MOUSEBUTTONUP, to);
    window->Frame(*host, 1.0 / 60);
    EXPECT_TRUE(PlayUntil([&] { return hero->ParentRoom() == target; }, 5)) << "the flick was lost";
}

TEST_F(RealMouseTest, ATapOnARoomInTheOpeningFadesLastMomentsActsOnceTheFadeHasGone) {
    // Level 3, where a tap on a room sends the hero there; until the fade has gone the level
    // holds its taps back.
    Data::Set(keys::CurrentLevel, 2);
    auto fading = [] {
        GameController* gc = GameController::Instance();
        return gc && gc->overlay && gc->overlay->gameObject().activeSelf();
    };
    host->LoadScene(GameScene::kName);
    int fadeFrames = 0;
    for (; fading() && fadeFrames < 600; ++fadeFrames) window->Frame(*host, 1.0 / 60);
    ASSERT_GT(fadeFrames, 10) << "no opening fade";
    // Frames counted back from the one in which the fade ends (0).
    struct Case {
        const char* what;
        int press, release;
    };
    for (const Case c :
         {Case{"pressed a frame before the end, let go in the last frame", 1, 0},
          Case{"pressed and let go in the last frame", 0, 0}, Case{"let go three frames before the end", 4, 3}}) {
        SCOPED_TRACE(c.what);
        host->LoadScene(GameScene::kName);
        int frame = 0;
        for (; frame < 10 && !Room(1); ++frame) window->Frame(*host, 1.0 / 60);  // the level is built
        RoomTower* target = Room(1);
        ASSERT_NE(target, nullptr);
        const SDL_Point at = OnScreen(target->transform().position());
        for (; frame < fadeFrames; ++frame) {
            const int fromEnd = fadeFrames - 1 - frame;
            if (fromEnd == c.press) PushButton(SDL_MOUSEBUTTONDOWN, at);
            if (fromEnd == c.release) PushButton(SDL_MOUSEBUTTONUP, at);
            window->Frame(*host, 1.0 / 60);
        }
        ASSERT_FALSE(fading()) << "the tap was not in the fade";
        Player* hero = GameController::Instance()->GetPlayer();
        EXPECT_TRUE(PlayUntil([&] { return hero->ParentRoom() == target; }, 3)) << "the tap did nothing";
    }
}

}  // namespace
