// The seasonal events in the real window, on a moved clock as a tester would
// set it with --clock: inside the Thanksgiving season a level's turkeys fly to
// the counter, a win keeps them, and the counter opens the event calendar
// whose gift is claimed; the Thanksgiving window pays its coins. Inside the
// Rescue Party season the level shows the medal counter and the event button,
// a rescued princess earns a medal, and the button opens the event window.
// Frames are saved as events-*.png.
#include "GameSceneFixture.h"
#include "data/Data.h"
#include "events/DailyRewardPopupEvent.h"
#include "events/RescuePartyPopup.h"
#include "events/TGDatas.h"
#include "events/TGLuckySpinPopup.h"
#include "events/TGPopup.h"
#include "events/TGTurkeyTotal.h"
#include "level/LevelMap.h"
#include "level/Tower.h"
#include "platform/Clock.h"
#include "platform/GameHost.h"
#include "shell/HomeScene.h"

namespace vd::testing {
namespace {

class EventsWindowTest : public GameSceneTest {
protected:
    void TearDown() override {
        GameSceneTest::TearDown();
        Clock::UseReal();
    }
    void Start(const char* clock, int level) {
        ASSERT_TRUE(Clock::Configure(clock).ok());
        Data::Set(keys::CurrentLevel, level);
        host->LoadScene(GameScene::kName);
        ASSERT_TRUE(PlayUntil(
            [&] { return HeroHasControl() && !GameController::Instance()->overlay->gameObject().activeSelf(); }, 20));
    }
    bool Settled() {
        return PlayUntil([&] { return HeroHasControl() || GameController::Instance()->Outcome() != EGameState::None; },
                         30);
    }
    RoomTower* Room(int index) {
        VisitTower* vt = GameController::Instance()->CurrentLevelMap()->visitTower();
        return index < static_cast<int>(vt->slots.size()) ? vt->slots[static_cast<size_t>(index)] : nullptr;
    }
};

TEST_F(EventsWindowTest, ThanksgivingTurkeysFlyToTheCounterAndTheWindowsPayTheirRewards) {
    Start("2026-02-10 10:00", 1);  // Level 2: two of its swordsmen carry turkeys
    auto* counter = FindObjectOfType<TGTurkeyTotal>();
    ASSERT_NE(counter, nullptr) << "no turkey counter in the season";
    EXPECT_EQ(counter->textTurkeyTotal->text, "0");
    EXPECT_EQ(Named("RescueParty"), nullptr);  // not the Rescue Party's season
    Shot("events-tg-1-level");
    int shown = 0;
    while (GameController::Instance()->Outcome() == EGameState::None) {
        RoomTower* next = WeakestRoom();
        ASSERT_NE(next, nullptr);
        DragHeroInto(next);
        PlayUntil([&] { return Data::Get(keys::TotalTurkeyText) > shown; }, 6);
        if (Data::Get(keys::TotalTurkeyText) > shown && shown == 0) {
            Play(0.6);
            Shot("events-tg-2-turkey-flying");
        }
        shown = Data::Get(keys::TotalTurkeyText);
        ASSERT_TRUE(Settled());
    }
    ASSERT_EQ(GameController::Instance()->Outcome(), EGameState::Win);
    EXPECT_EQ(counter->textTurkeyTotal->text, "2");
    EXPECT_EQ(Data::Get(keys::TotalTurkey), 2);  // kept by the win
    Play(3);
    popups->DismissAll();
    Play(0.3);

    // The counter opens the event calendar; today's gift is claimed.
    ClickUi(counter->gameObject());
    Play(0.5);
    auto* calendar = popups->popups->Get<DailyRewardPopupEvent>();
    ASSERT_EQ(popups->popups->GetTopPopup(), calendar);
    Shot("events-tg-3-calendar");
    const int coins = Data::Get(keys::CoinTotal);
    ClickUi(*calendar->Cell(0)->claimButton);
    Play(2.5);
    EXPECT_GT(Data::Get(keys::CoinTotal), coins);
    EXPECT_EQ(calendar->Cell(0)->_stateClaim, StateClaimDailyEvent::CLAIMED);
    Shot("events-tg-4-calendar-claimed");
    ClickUi(*Named("BtnGift"));
    Play(0.4);
    Shot("events-tg-5-rewards-tab");

    // The Thanksgiving window with fifty turkeys: the gold reward.
    Data::Set(keys::TotalTurkey, 50);
    popups->popups->Show<TGPopup>({}, ShowAction::DismissCurrent);
    Play(0.5);
    auto* tg = popups->popups->Get<TGPopup>();
    Shot("events-tg-6-event-window");
    const int before = Data::Get(keys::CoinTotal);
    ClickUi(*tg->Row(TGType::Gold)->controls.claim);
    Play(3);
    EXPECT_EQ(Data::Get(keys::CoinTotal), before + 10000);
    EXPECT_TRUE(tg->Row(TGType::Gold)->IsDone());
    Shot("events-tg-7-gold-claimed");
}

TEST_F(EventsWindowTest, ARescueDuringTheRescuePartyEarnsAMedalShownInTheEventWindow) {
    Start("2026-11-01 18:00", 11);  // Level 12: a princess behind a lock
    GameObject* party = Named("RescueParty");
    ASSERT_NE(party, nullptr) << "no Rescue Party controls in the season";
    EXPECT_EQ(FindObjectOfType<TGTurkeyTotal>(), nullptr);  // the turkey counter hid itself
    Shot("events-rp-1-level");
    for (int room : {0, 1, 2, 0, 1, 0}) {  // the solver's winning order
        if (GameController::Instance()->Outcome() != EGameState::None) break;
        RoomTower* r = Room(room);
        ASSERT_NE(r, nullptr);
        DragHeroInto(r);
        ASSERT_TRUE(Settled());
    }
    ASSERT_EQ(GameController::Instance()->Outcome(), EGameState::Win);
    EXPECT_EQ(Data::Get(keys::TotalGoldMedal), 1);
    Shot("events-rp-2-rescued");
    Play(3);
    popups->DismissAll();
    Play(0.3);
    ClickUi(*Named("BtnRescueParty"));
    Play(0.5);
    auto* window = popups->popups->Get<RescuePartyPopup>();
    ASSERT_EQ(popups->popups->GetTopPopup(), window);
    EXPECT_FALSE(Data::Get(keys::FirstOpenRescuePartyInGame));
    EXPECT_EQ(window->medalText->text, "1");
    Shot("events-rp-3-window");
}

TEST_F(EventsWindowTest, TheHomeScreensEventButtonsFollowTheSeasons) {
    HomeScene::Register(*host);
    Data::Set(keys::FirstOpenLanguage, false);  // no language choice over the screen
    struct Case {
        const char* clock;
        const char* shot;
        bool party, thanksgiving;
    };
    const Case cases[] = {
        {"2026-02-10 10:00", "events-home-thanksgiving", false, true},
        {"2026-11-01 18:00", "events-home-rescue-party", true, false},
        {"2026-06-01 12:00", "events-home-no-event", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clock);
        ASSERT_TRUE(Clock::Configure(c.clock).ok());
        host->LoadScene(HomeScene::kName);
        Play(1.5);
        Shot(c.shot);
        EXPECT_EQ(Named("BtnRescueParty") != nullptr, c.party);
        EXPECT_EQ(Named("BtnTGLuckySpin") != nullptr, c.thanksgiving);
        EXPECT_EQ(Named("BtnDailyEvent") != nullptr, c.thanksgiving);
        EXPECT_EQ(Named("BackgroundTG") != nullptr, c.thanksgiving);
    }
    // The Thanksgiving wheel's button opens the wheel.
    ASSERT_TRUE(Clock::Configure("2026-02-10 10:00").ok());
    host->LoadScene(HomeScene::kName);
    Play(1.5);
    ClickUi(*Named("BtnTGLuckySpin"));
    Play(0.5);
    EXPECT_EQ(popups->popups->GetTopPopup(), popups->popups->Get<TGLuckySpinPopup>());
    Shot("events-home-wheel");
}

}  // namespace
}  // namespace vd::testing
