// The front door played in the window as a new player meets it: the loading
// screen, the intro, level 1 won with the mouse, home from the win screen,
// every home button opening its window, and the start button leading to the
// next level. Frames are saved under test-output/window/front-*.png.
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "data/Data.h"
#include "flow/EndScreens.h"
#include "flow/LevelRoot.h"
#include "level/LevelMap.h"
#include "level/Tower.h"
#include "level/Unit.h"
#include "online/PopupSelectLanguage.h"
#include "platform/Clock.h"
#include "platform/SceneManager.h"
#include "shell/GameStart.h"
#include "shell/HomeController.h"
#include "shell/IntroController.h"

using namespace vd;
using namespace vd::testing;

namespace {

// Follows one unbroken session from the loading screen to the second level, with each stage
// starting from the state the last one left. Scene changes are awaited by name with a time limit,
// and clicks go to real buttons, so a stage that never arrives fails there instead of upsetting
// later ones. The clock is fixed because the date decides which buttons home shows.
class FrontDoorWindowTest : public GameSceneTest {
protected:
    // The clock is set before the base fixture runs, so nothing built there sees the real date.
    void SetUp() override {
        // A day outside every event season, so the home screen shows its everyday buttons.
        Clock::SetFixed(DateTime::Of(2026, 3, 2, 9, 0, 0));
        GameSceneTest::SetUp();
    }
    void TearDown() override {
        GameSceneTest::TearDown();
        Clock::UseReal();
    }
    static std::string Scene() { return SceneManager::GetActiveScene().name(); }
};

TEST_F(FrontDoorWindowTest, LoadingIntroLevelOneHomeEveryButtonAndTheNextLevel) {
    GameStart::Begin(*host);
    // Checked before any frame is played: Begin itself must make the loading scene the active one.
    ASSERT_EQ(Scene(), "LoadingScene");
    Play(0.6);
    Shot("front-1-loading");
    ASSERT_TRUE(PlayUntil([] { return Scene() == "IntroScene"; }, 10));
    // The pauses add up, so the pictures fall about 2.5, 7 and 11.5 seconds into the intro; a
    // change to its timing moves what they show.
    Play(2.5);
    Shot("front-2-intro-fight");
    Play(4.5);
    Shot("front-3-intro-carried");
    Play(4.5);
    Shot("front-4-intro-fire");
    ASSERT_TRUE(PlayUntil([] { return Scene() == "GameScene"; }, 30)) << "the intro did not end";
    // The finished intro clears its flag, so the next start can go without it.
    EXPECT_FALSE(Data::Get(keys::IsIntro));

    ASSERT_TRUE(PlayUntil([&] { return HeroHasControl(); }, 20)) << "level 1 never became playable";
    Shot("front-5-level-1");
    // The weakest room is picked anew after each fight, since the hero's strength and the rooms
    // left have changed.
    while (GameController::Instance()->Outcome() == EGameState::None) {
        RoomTower* next = WeakestRoom();
        ASSERT_NE(next, nullptr);
        DragHeroInto(next);
        ASSERT_TRUE(PlayUntil(
            [&] { return HeroHasControl() || GameController::Instance()->Outcome() != EGameState::None; }, 30));
    }
    ASSERT_EQ(GameController::Instance()->Outcome(), EGameState::Win);
    WinPopup* win = popups->popups->Get<WinPopup>();
    ASSERT_TRUE(PlayUntil([&] { return win->homeButton->activeInHierarchy(); }, 10));
    Play(0.5);
    Shot("front-6-won");
    ClickUi(*win->homeButton);
    ASSERT_TRUE(PlayUntil([] { return Scene() == "HomeScene"; }, 5)) << "home did not lead home";

    // The first arrival offers the language choice, once.
    Play(0.6);
    PopupController* pc = popups->popups;
    ASSERT_EQ(pc->GetTopPopup(), pc->Get<PopupSelectLanguage>());
    Shot("front-7-language");
    ClickUi(pc->Get<PopupSelectLanguage>()->btnOk->gameObject());
    Play(0.4);
    // No window may be left on top, or it would take the clicks meant for the home buttons.
    ASSERT_EQ(pc->GetTopPopup(), nullptr);
    Shot("front-8-home");

    const std::vector<std::string> buttons = {"BtnSetting",     "BtnShop",        "BtnDaily",    "BtnDailyQuest",
                                              "BtnAchievement", "BtnGiftCode",    "BtnCastle",   "BtnSkin",
                                              "BtnLibrary",     "BtnLeaderboard", "BtnFacebook", "BtnHalloween"};
    for (const std::string& name : buttons) {
        GameObject* button = Named(name);
        ASSERT_NE(button, nullptr) << name;
        ClickUi(*button);
        // Waits for any window on top, not a particular one, so it proves that the button opens
        // something.
        ASSERT_TRUE(PlayUntil([&] { return pc->GetTopPopup() != nullptr; }, 3)) << name << " opened nothing";
        Play(0.4);
        Shot("front-9-" + name);
        // Closing everything keeps the next button uncovered, and keeps its wait from being met by
        // this window.
        pc->DismissAll();
        Play(0.2);
    }

    ClickUi(*Named("BtnStart"));
    ASSERT_TRUE(PlayUntil([] { return Scene() == "GameScene"; }, 5)) << "start did not lead to the game";
    ASSERT_TRUE(PlayUntil([&] { return HeroHasControl(); }, 20));
    // The index counts from 0, so 1 is level 2: the win was saved and home picked it up.
    EXPECT_EQ(GameController::Instance()->root->LevelIndex(), 1) << "the next level";
    Play(1);
    Shot("front-10-level-2");
}

}  // namespace
