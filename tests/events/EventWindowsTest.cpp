// The event windows shown through the popup controller and pressed with the
// scripted pointer: the Thanksgiving rewards, the Rescue Party rows, the event
// calendar's days and collect rewards, and a new season starting from zero.
#include "EventsFixture.h"
#include "data/Data.h"
#include "data/ResourcesController.h"
#include "events/DailyRewardPopupEvent.h"
#include "events/EventSeasons.h"
#include "events/EventSkins.h"
#include "events/PopupEventNoel.h"
#include "events/RescuePartyPopup.h"
#include "events/TGDatas.h"
#include "events/TGLuckySpinPopup.h"
#include "events/TGPopup.h"
#include "flow/LevelPopupSet.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/GameHost.h"
#include "platform/Physics2D.h"
#include "platform/PointerInput.h"
#include "platform/Singleton.h"
#include "platform/Text.h"

namespace {

// Adds a running host, physics and a scripted pointer to the fresh install, so a test can set Data
// and the clock, open a window with Open, press its buttons with Click and read Data back. The
// host is declared first because the other parts are built on it, and members are destroyed in
// reverse order.
struct EventWindows : EventsTest {
    std::unique_ptr<vd::GameHost> host;
    std::unique_ptr<vd::Physics2DWorld> physics;
    std::unique_ptr<vd::PointerInput> input;
    std::unique_ptr<vd::ScriptedPointer> pointer;
    // A plain pointer that this fixture does not own, to be used only between SetUp and TearDown.
    LevelPopupSet* set = nullptr;
    // The base class goes first, as the popups need the catalogues, the preference store and the
    // fixed clock to be in place. The popup set is installed last, once there is a host and a
    // pointer, and the short run gives it its first frames.
    void SetUp() override {
        EventsTest::SetUp();
        host = std::make_unique<vd::GameHost>();
        physics = vd::Physics2D::Create(*host);
        input = std::make_unique<vd::PointerInput>(*host);
        pointer = std::make_unique<vd::ScriptedPointer>(*host, *input);
        vd::Camera::SetScreenSize({540, 960});
        set = LevelPopupSet::Install();
        Run(0.1);
    }
    // Takes things down in the reverse order. The singletons go first, while the host and the
    // physics world still exist, then each part before the host it was built on. The base class
    // comes last and clears the ranking hooks and the clock.
    void TearDown() override {
        vd::Singletons::ResetAll();
        pointer.reset();
        input.reset();
        physics.reset();
        host.reset();
        EventsTest::TearDown();
    }
    // Runs frames of a sixtieth of a second. Only frame time passes: vd::Clock stays fixed, so a
    // test that needs a later time must set or advance it as well.
    void Run(double s) { host->RunFor(s, 1.0 / 60); }
    // Presses at the place where the object is on the screen instead of calling its handler, so
    // the press takes the same way as a player's. The window must be open and laid out by then. A
    // null object fails the test but only leaves this helper; the test body goes on.
    void Click(const vd::GameObject* o) {
        ASSERT_NE(o, nullptr);
        pointer->Press(vd::Canvas::CanvasToScreen(o->transform().position().xy()));
        pointer->Release();
        Run(0.05);
    }
    template <typename T>
    T* Open() {
        // Closes whatever is open first, so that a second Open of the same window sets it up
        // again. Tests reopen a window after changing Data or the clock for this reason, and
        // should take the returned pointer anew.
        set->popups->DismissAll();
        set->popups->Show<T>({}, ShowAction::DismissCurrent);
        Run(0.4);
        return set->popups->Get<T>();
    }
};

// Turkeys have two totals, the committed one and the one shown on the counter, and this row goes
// by the committed one. With 49 committed it stays locked although 60 are shown; with 50 it opens,
// and the claim takes the coins from 500 to 10500.
TEST_F(EventWindows, TheGoldRewardNeedsFiftyCommittedTurkeysAndPaysTenThousandOnce) {
    Data::Set(keys::CoinTotal, 500);
    Data::Set(keys::TotalTurkey, 49);
    Data::Set(keys::TotalTurkeyText, 60);  // shown turkeys do not count for these rewards
    TGItem* gold = Open<TGPopup>()->Row(TGType::Gold);
    EXPECT_FALSE(gold->CanClaim());
    EXPECT_TRUE(gold->controls.lock->activeSelf());
    Data::Set(keys::TotalTurkey, 50);
    gold = Open<TGPopup>()->Row(TGType::Gold);
    ASSERT_TRUE(gold->CanClaim());
    Click(gold->controls.claim);
    EXPECT_EQ(Data::Get(keys::CoinTotal), 10500);  // stored before the coins fly: a quit now loses nothing
    // Three seconds let the coins land. The total must be the same as before the flight, so the
    // animation may not pay a second time.
    Run(3);
    EXPECT_EQ(Data::Get(keys::CoinTotal), 10500);
    EXPECT_TRUE(gold->IsDone());
    EXPECT_FALSE(gold->controls.disabled->activeSelf());
    // A claimed row shows only its tick, whatever the total; the season's log keeps the claim
    // even if the stored flag is lost.
    Data::Set(keys::TotalTurkey, 500);
    Data::Set(keys::IsClaimedGoldEventThanksGiving, false);
    gold = Open<TGPopup>()->Row(TGType::Gold);
    EXPECT_TRUE(gold->IsDone());
    EXPECT_FALSE(gold->CanClaim());
}

// The two rows open in different ways: the hero row by turkeys, the top-100 row by a ranking check
// that is not even asked before the five-day wait is over.
TEST_F(EventWindows, TheHeroRowDressesTheHeroAndTheTop100RowWaitsForTheRanking) {
    const SkinData* hero = EventSkins::TG(TGType::Hero);
    const SkinData* princess = EventSkins::TG(TGType::Top100);
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(princess, nullptr);
    // The target is read from the catalogue, so a changed price does not break the test.
    Data::Set(keys::TotalTurkey, hero->NumberTurkeyTarget);
    bool asked = false;
    // Takes the place of the online ranking: calling found means the player is in the top 100, and
    // here it is called at once. The hook refers to a local variable, so it must not be called
    // after the test body has ended.
    EventRankings::IsTop100Thanksgiving = [&](std::function<void()> found) {
        asked = true;
        found();
    };
    vd::Clock::SetFixed(At(2022, 1, 27));  // within the five days: no ranking check
    TGPopup* w = Open<TGPopup>();
    EXPECT_FALSE(asked);
    EXPECT_FALSE(w->Row(TGType::Top100)->CanClaim());
    Click(w->Row(TGType::Hero)->controls.claim);
    EXPECT_TRUE(hero->IsUnlocked());
    // The worn skin is stored twice, by name and by id, and a claim has to change both together.
    EXPECT_EQ(Data::Get(keys::CurrentSkinHero), hero->SkinName);
    EXPECT_EQ(Data::Get(keys::CurrentSkinHeroId), hero->Id);
    EXPECT_TRUE(w->Row(TGType::Hero)->IsDone());

    // The wait ended just after 28 January 00:00, so the next opening asks the ranking.
    vd::Clock::SetFixed(At(2022, 2, 2));
    // Read after the hero claim, so that the difference below is the top-100 reward alone.
    const int coins = Data::Get(keys::CoinTotal);
    w = Open<TGPopup>();
    EXPECT_TRUE(asked);
    ASSERT_TRUE(w->Row(TGType::Top100)->CanClaim());
    Click(w->Row(TGType::Top100)->controls.claim);
    EXPECT_EQ(Data::Get(keys::CurrentSkinPrincess), princess->SkinName);
    EXPECT_EQ(Data::Get(keys::CoinTotal), coins + 20000);
    EXPECT_TRUE(w->Row(TGType::Top100)->IsDone());
    // Fails only if the badge is on while the button is recorded as clicked; either one alone is
    // accepted.
    EXPECT_FALSE(w->noti->activeSelf() && Data::Get(keys::ClickedTop100Button));
}

// A claim needs the medals but does not use them up, so one total can open several rows. Each row
// changes only its own character: the princess claim must leave the hero's skin as it was.
TEST_F(EventWindows, RescuePartyRowsFollowTheMedalsAndThePrincessRowDressesThePrincess) {
    vd::Clock::SetFixed(At(2021, 11, 1));
    const SkinData* hero = EventSkins::RescueParty(RescuePartyType::Hero);
    ASSERT_NE(hero, nullptr);
    const int n = hero->NumberMedalTarget;
    // Integer division. The ratio is 0.7 within the tolerance below only if the target divides
    // well by ten: a target of 50 gives 35 and 0.7, while 15 would give 10 and 0.667.
    Data::Set(keys::TotalGoldMedal, n * 7 / 10);
    RescuePartyItem* row = Open<RescuePartyPopup>()->Row(RescuePartyType::Hero);
    EXPECT_EQ(row->text->text, std::to_string(n * 7 / 10) + "/" + std::to_string(n));
    EXPECT_NEAR(row->progress->fillAmount, 0.7f, 1e-4);
    EXPECT_TRUE(row->controls.disabled->activeSelf());
    Data::Set(keys::TotalGoldMedal, n * 12 / 10);
    row = Open<RescuePartyPopup>()->Row(RescuePartyType::Hero);
    EXPECT_NEAR(row->progress->fillAmount, 1.2f, 1e-4);  // not clamped
    ASSERT_TRUE(row->CanClaim());
    Click(row->controls.claim);
    // After the claim the text shows the target on both sides, although the total is still a fifth
    // above it.
    EXPECT_EQ(row->text->text, std::to_string(n) + "/" + std::to_string(n));
    EXPECT_EQ(Data::Get(keys::CurrentSkinHero), hero->SkinName);
    EXPECT_TRUE(Data::Get(keys::ClaimFirstSkinHalloween));
    EXPECT_EQ(Data::Get(keys::TotalGoldMedal), n * 12 / 10);  // medals are not spent

    const SkinData* princess = EventSkins::RescueParty(RescuePartyType::Princess);
    ASSERT_NE(princess, nullptr);
    const std::string heroSkin = Data::Get(keys::CurrentSkinHero);
    Data::Set(keys::TotalGoldMedal, princess->NumberMedalTarget);
    RescuePartyItem* p = Open<RescuePartyPopup>()->Row(RescuePartyType::Princess);
    Click(p->controls.claim);
    EXPECT_EQ(Data::Get(keys::CurrentSkinPrincess), princess->SkinName);
    EXPECT_EQ(Data::Get(keys::CurrentSkinHero), heroSkin);
}

// The stamp of 28 October is later than the season's start, so the wait runs from it and ends just
// after 2 November 00:00. On 30 October the row is closed without the ranking being asked, and on
// 3 November it opens. Counted from 15 October the wait would have been over on both days.
TEST_F(EventWindows, TheTop100RescuePartyRowIsNeverClaimableInTheFirstFiveDays) {
    vd::Clock::SetFixed(At(2021, 10, 30));
    Data::Set(keys::DateTimeStartRescueParty, Data::FormatDateTime(At(2021, 10, 28)));
    int asked = 0;
    EventRankings::IsTop100RescueParty = [&](std::function<void()> found) {
        ++asked;
        found();
    };
    EXPECT_FALSE(Open<RescuePartyPopup>()->Row(RescuePartyType::Top100)->CanClaim());
    EXPECT_EQ(asked, 0);
    vd::Clock::SetFixed(At(2021, 11, 3));
    EXPECT_TRUE(Open<RescuePartyPopup>()->Row(RescuePartyType::Top100)->CanClaim());
}

// Reads a second copy of the catalogues, removes the skin of one row and installs the copy. The
// row must then cope with a null data pointer, and its neighbours must still work.
TEST_F(EventWindows, ARowWithoutASkinIsShownUnavailable) {
    auto read = ResourcesController::ReadCatalogues(vd::Paths::Asset("catalogues"));
    ASSERT_TRUE(read) << read.error();
    auto& set2 = *read;
    for (SkinData& s : set2->hero.SkinDatas)
        if (s.RescuePartyType == RescuePartyType::Hero2) s.RescuePartyType = RescuePartyType::None;
    // The catalogues are moved from here, and set2 refers to what was moved, so it must not be
    // used after this line.
    ResourcesController::UseCatalogues(std::move(set2));
    vd::Clock::SetFixed(At(2021, 11, 1));
    // Far more medals than needed, so that a shortage cannot be the reason why the row is closed.
    Data::Set(keys::TotalGoldMedal, 100000);
    RescuePartyItem* row = Open<RescuePartyPopup>()->Row(RescuePartyType::Hero2);
    EXPECT_EQ(row->data, nullptr);
    EXPECT_FALSE(row->CanClaim());
    EXPECT_TRUE(row->controls.disabled->activeSelf());
    EXPECT_FALSE(row->picture->gameObject().activeSelf());
    EXPECT_TRUE(Open<RescuePartyPopup>()->Row(RescuePartyType::Hero)->CanClaim());
}

// A day opens on a later calendar date, not after 24 hours: a claim at 23:59 on 31 January is
// followed by the next at 00:01 on 1 February, two minutes later. Crossing the month also shows
// that the day number alone, falling from 31 to 1, must not pass for a clock set back.
TEST_F(EventWindows, CalendarDaysOpenOneByOneOnLaterCalendarDays) {
    vd::Clock::SetFixed(At(2022, 1, 31, 23, 59));
    DailyRewardPopupEvent* w = Open<DailyRewardPopupEvent>();
    EXPECT_TRUE(w->tapEvent->activeSelf());
    EXPECT_FALSE(w->tapGift->activeSelf());
    ASSERT_NE(w->Cell(0), nullptr);
    EXPECT_EQ(w->Cell(0)->_stateClaim, StateClaimDailyEvent::CAN_CLAIM);
    for (int d = 1; d < 14; ++d) EXPECT_EQ(w->Cell(d)->_stateClaim, StateClaimDailyEvent::WAITING_CLAIM) << d;
    const int coins = Data::Get(keys::CoinTotal);
    Click(w->Cell(0)->claimButton);
    Run(3);
    EXPECT_EQ(Data::Get(keys::CoinTotal), coins + ResourcesController::DailyEventReward->DailyRewards[0].Coin);
    // The counter holds the number of days claimed, which is also the index of the next cell to
    // open.
    EXPECT_EQ(Data::Get(keys::DailyRewardEventCurrent), 1);
    // Later the same day: waiting; just after midnight (and into February): claimable.
    w = Open<DailyRewardPopupEvent>();
    EXPECT_EQ(w->Cell(1)->_stateClaim, StateClaimDailyEvent::WAITING_CLAIM);
    vd::Clock::SetFixed(At(2022, 2, 1, 0, 1));
    w = Open<DailyRewardPopupEvent>();
    EXPECT_EQ(w->Cell(0)->_stateClaim, StateClaimDailyEvent::CLAIMED);
    EXPECT_EQ(w->Cell(1)->_stateClaim, StateClaimDailyEvent::CAN_CLAIM);
    // Turkeys of a day are committed at once, after their flight.
    const int turkeys = ResourcesController::DailyEventReward->DailyRewards[1].CandyXmas;
    ASSERT_GT(turkeys, 0);
    Click(w->Cell(1)->claimButton);
    // Long enough for the turkeys to land. Both totals started at zero, so each must now equal the
    // day's amount.
    Run(4);
    EXPECT_EQ(Data::Get(keys::TotalTurkey), turkeys);
    EXPECT_EQ(Data::Get(keys::TotalTurkeyText), turkeys);
    // The clock set back to an earlier day of the month: waiting.
    vd::Clock::SetFixed(At(2022, 2, 3, 9));
    w = Open<DailyRewardPopupEvent>();
    // Makes 3 February the day of the last claim. 2 February is not later than that, so the fourth
    // cell has to wait.
    Click(w->Cell(2)->claimButton);
    vd::Clock::SetFixed(At(2022, 2, 2, 9));
    w = Open<DailyRewardPopupEvent>();
    EXPECT_EQ(w->Cell(3)->_stateClaim, StateClaimDailyEvent::WAITING_CLAIM);
}

// The winter skins that nothing else grants come from the calendar's two skin days and its
// third collect reward: each is obtained once by claiming it.
TEST_F(EventWindows, TheWinterSkinsAreWonOnTheCalendar) {
    const SkinResources& heroes = *ResourcesController::Hero;
    const SkinResources& princesses = *ResourcesController::Princess;
    const SkinData* snowKnight = heroes.GetSkinDataById("hero_16");
    const SkinData* winterKnight = heroes.GetSkinDataById("hero_21");
    const SkinData* starOfWinter = princesses.GetSkinDataById("princess_12");
    ASSERT_TRUE(snowKnight && winterKnight && starOfWinter);
    for (int day : {6, 13}) {
        vd::Clock::SetFixed(At(2022, 1, 10 + day, 9));
        Data::Set(keys::DailyRewardEventCurrent, day);
        DailyRewardPopupEvent* w = Open<DailyRewardPopupEvent>();
        ASSERT_NE(w->Cell(day), nullptr) << day;
        ASSERT_EQ(w->Cell(day)->_stateClaim, StateClaimDailyEvent::CAN_CLAIM) << day;
        Click(w->Cell(day)->claimButton);
        Run(1);
    }
    EXPECT_TRUE(snowKnight->IsUnlocked());
    EXPECT_TRUE(winterKnight->IsUnlocked());
    const auto& rewards = ResourcesController::DailyEventReward->EventCollectRewards;
    size_t third = rewards.size();
    for (size_t i = 0; i < rewards.size(); ++i)
        if (rewards[i].isSkinPrincess && EventSkins::At(rewards[i].SkinId, true) == starOfWinter) third = i;
    ASSERT_LT(third, rewards.size()) << "no collect reward gives the princess's winter skin";
    Data::Set(keys::TotalTurkeyText, rewards[third].NumCandyXmas);
    DailyRewardPopupEvent* w = Open<DailyRewardPopupEvent>();
    w->onClickGift();
    Run(0.1);
    auto* panel = w->tapGift->GetComponent<PopupEventNoel>();
    ASSERT_TRUE(panel->ListItem[third]->CanClaim());
    Click(panel->ListItem[third]->controls.claim);
    EXPECT_TRUE(starOfWinter->IsUnlocked());
    // And every Noel skin of both catalogues has a reward that gives it.
    for (const SkinResources* skins : {&heroes, &princesses})
        for (size_t i = 0; i < skins->SkinDatas.size(); ++i) {
            if (skins->SkinDatas[i].SkinType != SkinType::Noel) continue;
            bool given = false;
            const bool princess = skins == &princesses;
            if (!princess)
                for (const auto& d : ResourcesController::DailyEventReward->DailyRewards)
                    given |= d.SkinId == static_cast<int>(i);
            for (const auto& r : rewards) given |= r.isSkinPrincess == princess && r.SkinId == static_cast<int>(i);
            EXPECT_TRUE(given) << skins->SkinDatas[i].Id << " is granted by nothing";
        }
}

// Once today's gift is taken, the next day's cell counts down to the end of the calendar day.
// The calendar opens all year; its "Ends in" strip counts only while a harvest season runs.
TEST_F(EventWindows, TheCalendarSaysEndsInOnlyInSeason) {
    vd::Clock::SetFixed(At(2026, 11, 26, 10));
    DailyRewardPopupEvent* w = Open<DailyRewardPopupEvent>();
    EXPECT_FALSE(w->endsInLabel->activeInHierarchy());
    EXPECT_FALSE(w->endsInCountdown->activeInHierarchy());
    vd::Clock::SetFixed(At(2027, 3, 14, 10));
    w = Open<DailyRewardPopupEvent>();
    Run(1.1);
    ASSERT_TRUE(w->endsInCountdown->activeInHierarchy());
    EXPECT_TRUE(w->endsInLabel->activeInHierarchy());
    EXPECT_EQ(w->endsInCountdown->GetComponent<vd::Text>()->text, "14:00:00");
}

TEST_F(EventWindows, TheNextDayCountsDownToTheCalendarDaysEnd) {
    vd::Clock::SetFixed(At(2022, 1, 31, 23, 58));
    DailyRewardPopupEvent* w = Open<DailyRewardPopupEvent>();
    EXPECT_FALSE(w->Cell(1)->claimPendingButton->activeSelf()) << "nothing taken yet: day 2 is just locked";
    Click(w->Cell(0)->claimButton);
    Run(1.5);
    ASSERT_TRUE(w->Cell(1)->claimPendingButton->activeSelf());
    EXPECT_FALSE(w->Cell(1)->claimDisableButton->activeSelf());
    EXPECT_FALSE(w->Cell(2)->claimPendingButton->activeSelf());
    auto* time = w->Cell(1)->claimPendingButton->GetComponentInChildren<vd::Text>();
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->text, "in 00:01:59");
}

TEST_F(EventWindows, ADayWithCoinsAndTurkeysLaysBothIconsOut) {
    const auto& days = ResourcesController::DailyEventReward->DailyRewards;
    int both = -1;
    for (size_t i = 0; i < days.size(); ++i)
        if (days[i].Coin > 0 && days[i].CandyXmas > 0 && days[i].SkinId == 0) both = static_cast<int>(i);
    ASSERT_GE(both, 0);
    DailyRewardEventItem* cell = Open<DailyRewardPopupEvent>()->Cell(both);
    ASSERT_NE(cell, nullptr);
    // Side by side at one height, apart, so that neither icon nor amount hides the other.
    const vd::Vec3 coin = cell->coinIcon->transform().localPosition();
    const vd::Vec3 candy = cell->candyIcon->transform().localPosition();
    EXPECT_EQ(coin.y, candy.y);
    EXPECT_GE(candy.x - coin.x, 82.0f) << "the two icons (80 and 84 wide) overlap";
}

// Unlike the gold row, these rewards go by the shown total, so turkeys picked up in an unfinished
// level count. One below the price is refused and the exact price is enough. The claim is recorded
// under the reward's id, from which GetStateItem then reports it as claimed.
TEST_F(EventWindows, ACollectRewardOpensOnTheShownTurkeysAndIsClaimedOnce) {
    DailyRewardPopupEvent* w = Open<DailyRewardPopupEvent>();
    auto* panel = w->tapGift->GetComponent<PopupEventNoel>();
    const auto& first = ResourcesController::DailyEventReward->EventCollectRewards[0];
    Data::Set(keys::TotalTurkeyText, first.NumCandyXmas - 1);
    w->onClickGift();
    Run(0.1);
    EXPECT_FALSE(panel->ListItem[0]->CanClaim());
    // Leaves the gift tab, so that the next onClickGift opens it again with the new total.
    w->onClickEvent();
    Data::Set(keys::TotalTurkeyText, first.NumCandyXmas);  // counted in a level not yet won
    w->onClickGift();
    Run(0.1);
    ASSERT_TRUE(panel->ListItem[0]->CanClaim());
    Click(panel->ListItem[0]->controls.claim);
    const SkinData* skin = EventSkins::At(first.SkinId, first.isSkinPrincess);
    EXPECT_TRUE(skin->IsUnlocked());
    EXPECT_EQ(TGDatas::ClaimedItems(), std::vector<std::string>{first.Id});
    EXPECT_EQ(PopupEventNoel::GetStateItem(first.NumCandyXmas, first.Id), StateClaimDailyEvent::CLAIMED);
    // The top-100 reward stays disabled until the five-day wait has passed.
    vd::Clock::SetFixed(At(2022, 1, 28));
    EventRankings::IsTop100Thanksgiving = [](std::function<void()> found) { found(); };
    const auto& rewards = ResourcesController::DailyEventReward->EventCollectRewards;
    // The panel is already open, so its items are worked out again by hand after a change of clock
    // or ranking.
    panel->InitData();
    // A price of -1 marks the reward given for the ranking, which no number of turkeys can open.
    for (size_t i = 0; i < rewards.size(); ++i)
        if (rewards[i].NumCandyXmas == -1) {
            EXPECT_FALSE(panel->ListItem[i]->CanClaim());
        }
    vd::Clock::SetFixed(At(2022, 1, 28, 0, 0, 1));
    panel->InitData();
    for (size_t i = 0; i < rewards.size(); ++i)
        if (rewards[i].NumCandyXmas == -1) {
            EXPECT_TRUE(panel->ListItem[i]->CanClaim());
        }
}

// Progress is cleared when the season changes, but the log of claims is kept per season. That is
// why going forward a year gives an unclaimed gold row, and going back to 2022 finds it done
// again.
TEST_F(EventWindows, ANewSeasonStartsFromZeroAndAClockMovedBackClaimsNothingTwice) {
    vd::Clock::SetFixed(At(2022, 2, 1));
    // Brings the season record up to date first, so the values set below belong to 2022.
    EventSeasons::Sync();
    Data::Set(keys::TotalTurkey, 80);
    Data::Set(keys::CoinTotal, 0);
    Click(Open<TGPopup>()->Row(TGType::Gold)->controls.claim);
    Run(3);
    ASSERT_EQ(Data::Get(keys::CoinTotal), 10000);
    Data::Set(keys::DailyRewardEventCurrent, 3);
    // The next season.
    vd::Clock::SetFixed(At(2023, 2, 1));
    // Opening the window is enough to start the new season; no call to Sync is needed here.
    TGPopup* w = Open<TGPopup>();
    EXPECT_EQ(Data::Get(keys::TotalTurkey), 0);
    EXPECT_EQ(Data::Get(keys::DailyRewardEventCurrent), 0);
    EXPECT_FALSE(Data::Get(keys::IsClaimedGoldEventThanksGiving));
    EXPECT_FALSE(w->Row(TGType::Gold)->IsDone());
    // Back in 2022 with 50 turkeys: the event runs, but its gold reward was taken in that season.
    vd::Clock::SetFixed(At(2022, 2, 2));
    // As many turkeys as the gold row asks for. The row must report itself done, and not merely
    // closed, and the press must leave the coins at 10000.
    Data::Set(keys::TotalTurkey, 50);
    w = Open<TGPopup>();
    EXPECT_TRUE(w->Row(TGType::Gold)->IsDone());
    Click(w->Row(TGType::Gold)->controls.claim);
    Run(3);
    EXPECT_EQ(Data::Get(keys::CoinTotal), 10000);
    // The Rescue Party's medals belong to their season too.
    vd::Clock::SetFixed(At(2024, 11, 1));
    EventSeasons::Sync();
    Data::Set(keys::TotalGoldMedal, 9);
    // A year on, the nine medals are gone, and the flag for the first opening is true again.
    vd::Clock::SetFixed(At(2025, 11, 1));
    EventSeasons::Sync();
    EXPECT_EQ(Data::Get(keys::TotalGoldMedal), 0);
    EXPECT_TRUE(Data::Get(keys::FirstOpenRescuePartyInGame));
}

// The spin at 12:00 starts a wait of ten minutes on the clock. After 9:59 the label shows one
// second left, and one second more brings the spin back.
TEST_F(EventWindows, TheWheelGivesOneSpinEveryTenMinutes) {
    vd::Clock::SetFixed(At(2022, 2, 1, 12));
    TGLuckySpinPopup* w = Open<TGLuckySpinPopup>();
    EXPECT_EQ(w->CountText->text, "1/1");  // first opening ever: a spin at once
    EXPECT_TRUE(w->SpinNowBtn->activeSelf());
    w->OnClickSpinNow();
    // Long enough for the wheel to stop. The clock has not moved meanwhile, so the countdown still
    // shows the full ten minutes.
    Run(6);
    EXPECT_FALSE(w->busy());
    EXPECT_EQ(w->CountText->text, "0/1");
    EXPECT_TRUE(w->CountdownBtn->activeSelf());
    EXPECT_EQ(w->CountdownText->text, "10:00");
    vd::Clock::Advance(vd::TimeSpan::Of(0, 0, 9, 59));
    // Just over a second of frames, so that the labels, which follow the clock, are written again.
    Run(1.1);
    EXPECT_EQ(w->CountText->text, "0/1");
    EXPECT_EQ(w->CountdownText->text, "00:01");
    vd::Clock::Advance(vd::TimeSpan::FromSeconds(1));
    Run(1.1);
    EXPECT_EQ(w->CountText->text, "1/1");
    EXPECT_TRUE(w->SpinNowBtn->activeSelf());
}

TEST_F(EventWindows, WheelTurkeysAreCommittedAtOnceAndAnOwnedSkinPaysTheFirstPrize) {
    TGLuckySpinPopup* w = Open<TGLuckySpinPopup>();
    Data::Set(keys::TotalTurkey, 4);
    Data::Set(keys::TotalTurkeyText, 4);
    w->OnSpin({}, 30);  // a turkey prize
    Run(6);
    const int won = w->LuckySpinItems[1]->Value;
    EXPECT_EQ(Data::Get(keys::TotalTurkey), 4 + won);
    EXPECT_EQ(Data::Get(keys::TotalTurkeyText), 4 + won);
    const SkinData* skin = ResourcesController::Hero->SkinLuckySpin();
    ASSERT_NE(skin, nullptr);
    for (const SkinResources* c : {ResourcesController::Hero, ResourcesController::Princess})
        for (const SkinData& s : c->SkinDatas)
            if (s.SkinType == SkinType::TGLuckySpin) s.SetIsUnlocked(true);
    const int coins = Data::Get(keys::CoinTotal);
    w->OnSpin({}, 97);  // the skin, every lucky-spin skin owned already
    Run(6);
    EXPECT_EQ(Data::Get(keys::CoinTotal), coins + w->LuckySpinItems[0]->Value);
    EXPECT_EQ(set->popups->GetTopPopup(), w);
    // Not owned: the gift window hands it over and dresses the hero.
    skin->SetIsUnlocked(false);
    w->OnSpin({}, 97);
    Run(6);
    EXPECT_TRUE(skin->IsUnlocked());
    EXPECT_EQ(Data::Get(keys::CurrentSkinHero), skin->SkinName);
    EXPECT_EQ(set->popups->GetTopPopup(), set->popups->Get<TGLuckySpinGiftPopup>());
}

// The skins screen sends every lucky-spin skin, hero's and princess's, to this wheel in season:
// each skin prize gives the next one not yet owned, and puts it on.
TEST_F(EventWindows, WheelSkinPrizesGiveScarecrowThenHarvestMaiden) {
    const SkinData* lord = ResourcesController::Hero->GetSkinDataById("hero_14");
    const SkinData* scarecrow = ResourcesController::Hero->GetSkinDataById("hero_35");
    const SkinData* maiden = ResourcesController::Princess->GetSkinDataById("princess_11");
    ASSERT_TRUE(lord && scarecrow && maiden);
    lord->SetIsUnlocked(true);
    TGLuckySpinPopup* w = Open<TGLuckySpinPopup>();
    w->OnSpin({}, 97);
    Run(6);
    EXPECT_TRUE(scarecrow->IsUnlocked());
    EXPECT_FALSE(maiden->IsUnlocked());
    EXPECT_EQ(Data::Get(keys::CurrentSkinHeroId), "hero_35");
    auto* gift = set->popups->Get<TGLuckySpinGiftPopup>();
    EXPECT_EQ(gift->figure->sprite, "Hero_" + scarecrow->SkinName);
    w = Open<TGLuckySpinPopup>();
    w->OnSpin({}, 97);
    Run(6);
    EXPECT_TRUE(maiden->IsUnlocked());
    EXPECT_EQ(Data::Get(keys::CurrentSkinPrincess), maiden->SkinName);
    EXPECT_EQ(Data::Get(keys::CurrentSkinHeroId), "hero_35");
    EXPECT_EQ(gift->figure->sprite, "Princess_" + maiden->SkinName);
}

}  // namespace
