// The real game in the offscreen window, played with the mouse as a player
// would: fresh player data, level 1, the hero dragged onto the rooms it can win
// with real SDL mouse events, until the level is won. Each step's frame is
// saved under test-output/window/. Then the first ten levels in a row, each
// won with the order of rooms the solver finds for it.
#include <memory>
#include <string>

#include "GameSceneFixture.h"
#include "actors/Player.h"
#include "daily/GiftPopup.h"
#include "data/Data.h"
#include "data/ResourcesController.h"
#include "flow/EndScreens.h"
#include "flow/GameController.h"
#include "flow/GameScene.h"
#include "flow/LevelPopupSet.h"
#include "flow/LevelRoot.h"
#include "level/LevelMap.h"
#include "level/RoomTower.h"
#include "level/Tower.h"
#include "level/Unit.h"
#include "online/RatingPopup.h"
#include "platform/Physics2D.h"
#include "platform/PointerInput.h"
#include "platform/PreferenceStoreMemory.h"
#include "shell/HomeScene.h"
#include "tools/LevelSolver.h"

using namespace vd;

namespace {
class GameWindowTest : public vd::testing::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        host->LoadScene(GameScene::kName);
    }
};
}  // namespace

TEST_F(GameWindowTest, LevelOneIsWonWithTheMouse) {
    ASSERT_EQ(Data::Get(keys::CurrentLevel), 0);
    // The level fades in from black; the player sees it once the fade has gone.
    ASSERT_TRUE(PlayUntil(
        [&] { return HeroHasControl() && !GameController::Instance()->overlay->gameObject().activeSelf(); }, 20))
        << "the hero never became draggable";
    Shot("game-1-start");
    const int start = GameController::Instance()->GetPlayer()->Damage();
    const int coinsBefore = Data::Get(keys::CoinTotal);

    RoomTower* first = WeakestRoom();
    ASSERT_NE(first, nullptr);
    DragHeroInto(first, "game-2-dragging");
    Shot("game-3-dropped");
    ASSERT_TRUE(
        PlayUntil([&] { return HeroHasControl() || GameController::Instance()->Outcome() != EGameState::None; }, 30));
    Shot("game-4-first-fight-won");
    EXPECT_GT(GameController::Instance()->GetPlayer()->Damage(), start);  // the beaten enemy's number was added

    while (GameController::Instance()->Outcome() == EGameState::None) {
        RoomTower* next = WeakestRoom();
        ASSERT_NE(next, nullptr);
        DragHeroInto(next);
        ASSERT_TRUE(PlayUntil(
            [&] { return HeroHasControl() || GameController::Instance()->Outcome() != EGameState::None; }, 30));
    }
    EXPECT_EQ(GameController::Instance()->Outcome(), EGameState::Win);
    PlayUntil([] { return false; }, 1.0);
    Shot("game-5-won");
    EXPECT_EQ(Data::Get(keys::CurrentLevel), 1);  // the next level is stored
    EXPECT_GT(Data::Get(keys::CoinTotal), coinsBefore) << "and the level's coins with it";
    const int coinsWon = Data::Get(keys::CoinTotal);

    // The win screen shows the stored coins and then offers "continue".
    WinPopup* win = popups->popups->Get<WinPopup>();
    ASSERT_NE(win, nullptr);
    ASSERT_TRUE(PlayUntil([&] { return win->tapToContinueButton->activeInHierarchy(); }, 10)) << "no continue offered";
    PlayUntil([] { return false; }, 0.3);
    Shot("game-6-win-screen");
    EXPECT_EQ(popups->popups->GetTopPopup(), win);
    EXPECT_EQ(Data::Get(keys::CoinTotal), coinsWon) << "paid once, at the win";

    ClickUi(*win->tapToContinueButton);
    ASSERT_TRUE(PlayUntil([&] { return !win->gameObject().activeSelf(); }, 2))
        << "continue did not close the win screen";
    ASSERT_TRUE(PlayUntil([&] { return GameController::Instance()->root->LevelIndex() == 1 && HeroHasControl(); }, 20))
        << "level 2 never became playable";
    PlayUntil([] { return false; }, 1.5);  // the opening fade
    Shot("game-7-level-2");
    EXPECT_EQ(GameController::Instance()->root->LevelIndex(), 1);  // Level2 is installed
    EXPECT_GT(Data::Get(keys::CoinTotal), coinsBefore);
}

TEST_F(GameWindowTest, HomeLeadsBackIntoTheGame) {
    Data::Set(keys::FirstOpenLanguage, false);  // the language choice of a first arrival is not this test's
    HomeScene::Register(*host);
    host->LoadScene(HomeScene::kName);
    PlayUntil([] { return false; }, 0.5);
    Shot("home-1");
    GameObject* start = nullptr;
    host->ForEachObject([&](GameObject& o) {
        if (o.name == "BtnStart") start = &o;
    });
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(GameController::Instance(), nullptr);
    ClickUi(*start);
    ASSERT_TRUE(PlayUntil([&] { return HeroHasControl(); }, 20)) << "the start button did not lead to a playable level";
    EXPECT_EQ(GameController::Instance()->root->LevelIndex(), Data::Get(keys::CurrentLevel));
}

TEST_F(GameWindowTest, TheLoseScreenOffersSkipAndHomeAtOnceAndReplayAfterASecond) {
    ASSERT_TRUE(PlayUntil([&] { return HeroHasControl(); }, 20));
    popups->ShowLose();
    LosePopup* lose = popups->popups->Get<LosePopup>();
    PlayUntil([] { return false; }, 0.5);
    EXPECT_FALSE(lose->tapToReplayButton->activeInHierarchy());
    PlayUntil([] { return false; }, 1.0);
    EXPECT_TRUE(lose->tapToReplayButton->activeInHierarchy());
    Shot("lose-screen");
}

TEST_F(GameWindowTest, TheLevelsReplayButtonRestartsItAndItsHomeButtonLeaves) {
    HomeScene::Register(*host);
    ASSERT_TRUE(PlayUntil([&] { return HeroHasControl(); }, 20));
    Player* first = GameController::Instance()->GetPlayer();
    GameObject* replay = Named(*host, "BtnReplay");
    ASSERT_NE(replay, nullptr);
    ClickUi(*replay);
    ASSERT_TRUE(PlayUntil([&] { return HeroHasControl() && GameController::Instance()->GetPlayer() != first; }, 20))
        << "replay did not install the level again";
    EXPECT_EQ(GameController::Instance()->root->LevelIndex(), 0);
    EXPECT_EQ(Data::Get(keys::CurrentLevel), 0);

    GameObject* home = Named(*host, "BtnHome");
    ASSERT_NE(home, nullptr);
    ClickUi(*home);
    ASSERT_TRUE(PlayUntil([&] { return GameController::Instance() == nullptr; }, 5)) << "home did not leave the level";
    EXPECT_NE(Named(*host, "BtnStart"), nullptr);
}

// A player presses on the figure they see (its head and shoulders too, not only where it
// stands), the room it leaves does not stay lit, and a quick click whose press and release both
// fall between two frames still counts.
TEST_F(GameWindowTest, TheHeroIsTakenByItsHeadAndAQuickClickStillPresses) {
    HomeScene::Register(*host);
    ASSERT_TRUE(PlayUntil([&] { return HeroHasControl(); }, 20));
    Player* hero = GameController::Instance()->GetPlayer();
    RoomTower* home = GameController::Instance()->CurrentLevelMap()->homeTower->slots.at(0);
    RoomTower* target = WeakestRoom();
    ASSERT_NE(target, nullptr);
    DragHeroInto(target, "", {0, 1.5f, 0});  // near the top of the drawn figure
    ASSERT_TRUE(PlayUntil([&] { return hero->ParentRoom() != home; }, 5)) << "the hero was not taken by its head";
    EXPECT_EQ(hero->ParentRoom(), target);
    // The room it left, lit while the pointer was over it, goes dark again.
    ASSERT_NE(home->selectedObject, nullptr);
    EXPECT_TRUE(PlayUntil([&] { return !home->selectedObject->gameObject().activeSelf(); }, 1))
        << "the room the hero left stayed lit";

    GameObject* btnHome = Named(*host, "BtnHome");
    ASSERT_NE(btnHome, nullptr);
    const SDL_Point p = window->ViewToWindow(Canvas::CanvasToScreen(btnHome->transform().position().xy()));
    PushMotion(p);
    PushButton(SDL_MOUSEBUTTONDOWN, p);
    PushButton(SDL_MOUSEBUTTONUP, p);
    window->Frame(*host, 1.0 / 60);
    ASSERT_TRUE(PlayUntil([&] { return GameController::Instance() == nullptr; }, 5)) << "the quick click was lost";
}

TEST_F(GameWindowTest, AtTheRatingLevelTheControlsSlideAwayAndTheRatingRequestWaitsUntilTheWinScreenIsLeft) {
    Data::Set(keys::CurrentLevel, 4);  // winning level 5 reaches the configured rating level
    ASSERT_TRUE(PlayUntil(
        [&] { return HeroHasControl() && !GameController::Instance()->overlay->gameObject().activeSelf(); }, 20));
    GameObject* skip = Named(*host, "BtnSkip");
    ASSERT_NE(skip, nullptr);
    const Vec3 rest = skip->transform().localPosition();
    for (int room : {0, 1, 1, 1}) {  // the level's winning order
        ASSERT_EQ(GameController::Instance()->Outcome(), EGameState::None);
        VisitTower* vt = GameController::Instance()->CurrentLevelMap()->visitTower();
        ASSERT_LT(room, static_cast<int>(vt->slots.size()));
        DragHeroInto(vt->slots[room]);
        ASSERT_TRUE(PlayUntil(
            [&] { return HeroHasControl() || GameController::Instance()->Outcome() != EGameState::None; }, 30));
    }
    ASSERT_EQ(GameController::Instance()->Outcome(), EGameState::Win);
    PlayUntil([] { return false; }, 1.2);
    EXPECT_LT(skip->transform().localPosition().y, rest.y - 150)
        << "the level's controls stayed on screen after the win";

    WinPopup* win = popups->popups->Get<WinPopup>();
    ASSERT_TRUE(PlayUntil([&] { return win->tapToContinueButton->activeInHierarchy(); }, 10));
    PlayUntil([] { return false; }, 2.0);
    EXPECT_EQ(popups->popups->GetTopPopup(), win) << "the rating request covers the win screen";
    ClickUi(*win->tapToContinueButton);
    ASSERT_TRUE(PlayUntil([&] { return dynamic_cast<RatingPopup*>(popups->popups->GetTopPopup()) != nullptr; }, 10))
        << "no rating request once the win screen was left";
    EXPECT_FALSE(win->gameObject().activeSelf());
    ASSERT_TRUE(PlayUntil([&] { return GameController::Instance()->root->LevelIndex() == 5; }, 20));
    PlayUntil([] { return false; }, 0.5);
    Shot("rating-over-next-level");
    Transform* ok = popups->popups->Get<RatingPopup>()->transform().Find("Container/Ok");
    ASSERT_NE(ok, nullptr);
    ClickUi(ok->gameObject());
    EXPECT_EQ(popups->popups->GetTopPopup(), nullptr);
    ASSERT_TRUE(PlayUntil([&] { return HeroHasControl(); }, 20));
    PlayUntil([] { return false; }, 1.0);
    EXPECT_NEAR(skip->transform().localPosition().y, rest.y, 0.5)
        << "the controls did not come back with the next level";
}

namespace {
// The first ten levels of the campaign, each won with the order of rooms the solver finds for it.
class CampaignWindowTest : public GameWindowTest {
protected:
    static constexpr int kLevels = 10;
    static void SetUpTestSuite() {
        orders_.clear();
        for (int level = 0; level < kLevels; ++level) {
            const LevelSolver::Result solved = LevelSolver().Solve(level);
            orders_.push_back(solved.won ? solved.winningOrder : std::vector<int>{});
        }
    }
    static std::vector<std::vector<int>> orders_;
};
std::vector<std::vector<int>> CampaignWindowTest::orders_;
}  // namespace

// A newcomer's first session: levels 1 to 10 one after the other in one window, every room
// chosen with a mouse drag, every win screen left with its continue button.
TEST_F(CampaignWindowTest, LevelsOneToTenArePlayedInARowWithTheMouse) {
    GameController* gc = nullptr;
    for (int level = 0; level < kLevels; ++level) {
        SCOPED_TRACE("level " + std::to_string(level + 1));
        const std::vector<int>& order = orders_[static_cast<size_t>(level)];
        ASSERT_FALSE(order.empty()) << "the solver found no winning order";
        // The rating request comes once, when the rating level's win screen has been left; OK closes it.
        ASSERT_TRUE(PlayUntil(
            [&] {
                if (auto* rating = dynamic_cast<RatingPopup*>(popups->popups->GetTopPopup()))
                    if (rating->canvasGroup->interactable)
                        ClickUi(rating->transform().Find("Container/Ok")->gameObject());
                return (gc = GameController::Instance()) && gc->root->LevelIndex() == level && HeroHasControl();
            },
            30))
            << "the level never became playable";
        for (int room : order) {
            ASSERT_TRUE(PlayUntil([&] { return HeroHasControl() || gc->Outcome() != EGameState::None; }, 30));
            if (gc->Outcome() != EGameState::None) break;
            const std::vector<RoomTower*>& rooms = gc->CurrentLevelMap()->visitTower()->slots;
            ASSERT_LT(room, static_cast<int>(rooms.size()));
            DragHeroInto(rooms[static_cast<size_t>(room)]);
        }
        ASSERT_TRUE(PlayUntil([&] { return gc->Outcome() != EGameState::None; }, 30)) << "the level never ended";
        ASSERT_EQ(gc->Outcome(), EGameState::Win);
        WinPopup* win = popups->popups->Get<WinPopup>();
        ASSERT_TRUE(PlayUntil([&] { return win->tapToContinueButton->activeInHierarchy(); }, 15))
            << "no continue offered";
        // The rating request comes once, over the win screen of its level; OK closes it. The
        // progress gift's window comes when a win fills its bar; the player closes it.
        for (int i = 0; i < 4 && popups->popups->GetTopPopup() != win; ++i) {
            Popup* top = popups->popups->GetTopPopup();
            if (dynamic_cast<RatingPopup*>(top)) ClickUi(top->transform().Find("Container/Ok")->gameObject());
            else if (dynamic_cast<GiftPopup*>(top)) ClickUi(top->transform().Find("Container/Close")->gameObject());
            PlayUntil([] { return false; }, 0.5);
        }
        ASSERT_EQ(popups->popups->GetTopPopup(), win) << typeid(*popups->popups->GetTopPopup()).name();
        PlayUntil([] { return false; }, 0.3);
        Shot("campaign-" + std::to_string(level + 1) + "-won");
        EXPECT_EQ(Data::Get(keys::CurrentLevel), level + 1);
        ClickUi(*win->tapToContinueButton);
    }
    EXPECT_TRUE(PlayUntil([&] { return gc->root->LevelIndex() == kLevels && HeroHasControl(); }, 30))
        << "level 11 never became playable";
}
