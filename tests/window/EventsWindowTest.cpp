// The seasonal events in the real window, on a moved clock as a tester would
// set it with --clock: inside the Thanksgiving season a level's turkeys fly to
// the counter, a win keeps them, and the counter opens the event calendar
// whose gift is claimed; the Thanksgiving window pays its coins. Inside the
// Rescue Party season the level shows the medal counter and the event button,
// a rescued princess earns a medal, and the button opens the event window;
// those controls keep clear of the towers' numbers and roofs, of the level's
// top row and of the quest notice's slide. Frames are saved as events-*.png.
#include <map>
#include <vector>

#include "GameSceneFixture.h"
#include "daily/NotiQuest.h"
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
#include "platform/Text.h"
#include "platform/sdl/SceneRenderer.h"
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

// The medal counter and the event button sit where no tower of a tall level reaches at its start,
// apart from the level's badge, coins and objective; a quest notice sliding in and out never
// passes over any of them.
TEST_F(EventsWindowTest, TheRescuePartysControlsKeepClearOfTheTowersTheTopRowAndTheQuestNotice) {
    const auto overlap = [](const SDL_FRect& a, const SDL_FRect& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    };
    const auto on = [](const sdl::SceneRenderer::Placement& p, const char* name) {
        for (const Transform* t = &p.component->gameObject().transform(); t; t = t->parent())
            if (t->gameObject().name == name) return true;
        return false;
    };
    for (const int level : {4, 13, 20}) {  // Levels 5, 14 and 21: four, six and six rooms high
        SCOPED_TRACE("level " + std::to_string(level + 1));
        ASSERT_NO_FATAL_FAILURE(Start("2026-11-01 18:00", level));
        ASSERT_NE(Named("RescueParty"), nullptr);
        Shot("events-rp-clear-" + std::to_string(level + 1));
        window->Draw();
        std::vector<std::pair<std::string, SDL_FRect>> controls, others;
        for (const auto& p : window->renderer().Placements()) {
            const std::string& name = p.component->gameObject().name;
            if (on(p, "MedalTotal") || on(p, "BtnRescueParty")) {
                controls.push_back({name, p.bounds});
            } else if (!p.screenSpace) {
                // The towers' numbers, roofs and flags.
                if (ComponentCast<Text>(p.component) || name == "Roof" || name == "HomeRoof" || name == "Flag" ||
                    name == "HomeFlag")
                    others.push_back({name, p.bounds});
            } else if (on(p, "LevelBadge") || on(p, "CoinCounter") || name == "TxtQuest" || name == "ImgQuest") {
                others.push_back({name, p.bounds});
            }
        }
        ASSERT_FALSE(controls.empty());
        for (const auto& [c, cr] : controls)
            for (const auto& [o, orr] : others) EXPECT_FALSE(overlap(cr, orr)) << c << " over " << o;

        // A quest completed now: its notice slides in, stays and leaves.
        NotiQuestController* notices = NotiQuestController::Instance();
        ASSERT_NE(notices, nullptr);
        notices->Save(&ResourcesController::DailyQuest->DailyQuestDayCurrent().DailyQuestDayItems.at(0));
        notices->Show();
        int seen = 0;
        for (int frame = 0; frame < 200; ++frame) {
            window->Frame(*host, 1.0 / 60);
            if (frame == 40) Shot("events-rp-notice-" + std::to_string(level + 1));
            std::vector<SDL_FRect> notice;
            std::vector<std::pair<std::string, SDL_FRect>> fixed;
            for (const auto& p : window->renderer().Placements()) {
                if (!p.screenSpace) continue;
                if (on(p, "NotiQuest")) notice.push_back(p.bounds);
                else if (on(p, "MedalTotal") || on(p, "BtnRescueParty") || on(p, "LevelBadge") || on(p, "CoinCounter"))
                    fixed.push_back({p.component->gameObject().name, p.bounds});
            }
            seen += !notice.empty();
            for (const SDL_FRect& n : notice)
                for (const auto& [f, fr] : fixed) EXPECT_FALSE(overlap(n, fr)) << "frame " << frame << ": over " << f;
        }
        EXPECT_GT(seen, 60) << "the notice never showed";
        popups->DismissAll();
    }
}

// Every day of the event calendar shows each of its amounts, the two-reward days both of theirs and
// the claimed days theirs beside the check mark; the season's countdown stands inside the frame.
TEST_F(EventsWindowTest, TheCalendarsDaysShowEveryAmountAndItsCountdownStaysInsideTheFrame) {
    ASSERT_TRUE(Clock::Configure("2026-02-10 10:00").ok());
    Data::Set(keys::DailyRewardEventCurrent, 3);  // days 1 to 3 claimed, one of them a two-reward day
    HomeScene::Register(*host);
    host->LoadScene(HomeScene::kName);
    Play(1);
    popups->popups->Show<DailyRewardPopupEvent>({}, ShowAction::DismissCurrent);
    Play(1);
    auto* calendar = popups->popups->Get<DailyRewardPopupEvent>();
    ASSERT_EQ(popups->popups->GetTopPopup(), calendar);
    Shot("events-tg-calendar-amounts");
    window->Draw();
    std::map<const Component*, SDL_FRect> drawn;
    SDL_FRect frame{};
    for (const auto& p : window->renderer().Placements()) {
        drawn[p.component] = p.bounds;
        if (p.component->gameObject().name == "Frame" && frame.w == 0) frame = p.bounds;
    }
    // A pixel of a text's descent over a button's edge covers nothing.
    const auto overlap = [](const SDL_FRect& a, const SDL_FRect& b) {
        constexpr float kSlack = 2;
        return a.x + kSlack < b.x + b.w && b.x + kSlack < a.x + a.w && a.y + kSlack < b.y + b.h &&
               b.y + kSlack < a.y + a.h;
    };
    int twoRewardDays = 0, claimedDays = 0;
    for (int day = 0; day < 14; ++day) {
        SCOPED_TRACE("day " + std::to_string(day + 1));
        DailyRewardEventItem* cell = calendar->Cell(day);
        ASSERT_NE(cell, nullptr);
        std::vector<vd::Text*> amounts;
        if (cell->haveCoin) amounts.push_back(cell->coinText);
        if (cell->haveCandy) amounts.push_back(cell->textCandy);
        twoRewardDays += amounts.size() == 2;
        const bool claimed = cell->_stateClaim == StateClaimDailyEvent::CLAIMED;
        claimedDays += claimed;
        // What could stand over an amount: the other amount, the day's buttons and its check mark.
        std::vector<const GameObject*> covers{cell->claimButton, cell->claimDisableButton, cell->doneIcon};
        for (vd::Text* t : amounts) covers.push_back(&t->gameObject());
        for (vd::Text* t : amounts) {
            ASSERT_TRUE(t->gameObject().activeInHierarchy());
            ASSERT_TRUE(drawn.count(t)) << "\"" << t->text << "\" not drawn";
            for (const GameObject* o : covers) {
                if (!o || o == &t->gameObject() || !o->activeInHierarchy()) continue;
                for (const auto& [component, rect] : drawn) {
                    if (&component->gameObject() != o) continue;
                    EXPECT_FALSE(overlap(drawn[t], rect)) << "\"" << t->text << "\" under " << o->name;
                }
            }
        }
    }
    EXPECT_GT(twoRewardDays, 0);
    EXPECT_EQ(claimedDays, 3);
    ASSERT_GT(frame.w, 0);
    // The frame's border takes its outer twentieth; the countdown's texts stand inside it.
    const float border = frame.h / 32;
    for (const char* name : {"EndsIn", "Countdown"}) {
        GameObject* o = Named(name);
        ASSERT_NE(o, nullptr) << name;
        const SDL_FRect r = drawn[o->GetComponent<vd::Text>()];
        EXPECT_LE(r.y + r.h, frame.y + frame.h - border) << name << " on the frame's border";
    }
}

}  // namespace
}  // namespace vd::testing
