// Mouse sequences as a real mouse under a real X server sends them, replayed
// through SDL's event queue into the game: events that pile up between two
// frames (a press and the first moves, a whole click with a wobble), a release
// the window never receives, a click on home's Play button. Every gesture acts.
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
        VisitTower* vt = GameController::Instance()->CurrentLevelMap()->visitTower();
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
    EXPECT_TRUE(PlayUntil([&] { return GameController::Instance() == nullptr; }, 5)) << "the click after the lost release did nothing";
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
    ASSERT_TRUE(PlayUntil([&] { return (play = Named(*host, "BtnStart")) != nullptr && play->activeInHierarchy(); }, 5));
    Play(1.0);
    wobblyClick(*play);
    EXPECT_TRUE(PlayUntil([&] { return GameController::Instance() != nullptr; }, 5)) << "Play did nothing";
}

}  // namespace
