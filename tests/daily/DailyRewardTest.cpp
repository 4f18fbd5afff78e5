// The daily reward window on the simulated clock: which day may be claimed at
// the turn of a game day, each claim path once and only once (plain, doubled
// for a video, a seventh day's own button), skipped days, the weekly loop and
// a clock set back.
#include "DailyTestKit.h"
#include "daily/DailyRewardPopup.h"
#include "data/AchievementResources.h"
#include "data/Constants.h"
#include "data/Data.h"
#include "platform/PreferenceStore.h"

using namespace dailytest;

namespace {

// Gives the tests both sides of a claim: what the window shows, and what the store, the
// achievement and the catalogue hold.
struct DailyReward : DailyFixture {
    DailyRewardPopup* Popup() { return Popups().Get<DailyRewardPopup>(); }
    void Open() {
        Popups().Show<DailyRewardPopup>();
        // Lets the window's opening run on before a test reads or presses anything in it.
        Run(0.4);
    }
    // Searches by day number because the window shows only one week: on day 9 its first entry is
    // day 7. A day outside that week gives null, and most callers use the result unchecked, so ask
    // only for days on show.
    DailyRewardItem* Entry(int day) {
        for (DailyRewardItem* item : Popup()->dailyRewardItems)
            if (item->day == day) return item;
        return nullptr;
    }
    // Each day has a stored flag of its own, under the prefix followed by the day counted from 0.
    // The number doesn't wrap round in the weekly loop.
    bool Flag(int day) { return Data::IsUnlocked(std::string(Constants::DAILY_REWARD) + std::to_string(day)); }
    int ClaimCount() {
        return ResourcesController::Achievement->GetDataByType(AchievementType::ClaimDailyReward)->NumberCurrent();
    }
    // Valid only for days within the first weeks' table; later days are paid from
    // DailyRewardsLoop.
    int Coins(int day) { return ResourcesController::DailyReward->DailyRewards[static_cast<size_t>(day)]; }
};

TEST_F(DailyReward, TheGameDayTurnsAtTheHourOfTheFirstStart) {
    struct Case {
        int days, seconds, claimable;
    };
    // One second before and after the turn, a skipped day, a week later, a clock set back.
    const Case cases[] = {{0, 0, 0}, {0, 86399, 0}, {1, 1, 1}, {3, 0, 3}, {7, 0, 7}, {-1, 0, -1}};
    for (const Case& c : cases) {
        // Opening the window moves this value forward to the day reached, so it is reset for each
        // case. Otherwise the case after day 7 would start from 7 and not from a fresh player.
        Data::Set(keys::DailyRewardCurrent, 0);
        At(c.days, c.seconds);
        Open();
        // Stays -1 when no entry is current, which is also the value expected for the clock set
        // back by a day.
        int current = -1;
        for (DailyRewardItem* item : Popup()->dailyRewardItems)
            if (item->state == DailyRewardType::Current) current = item->day;
        EXPECT_EQ(current, c.claimable) << c.days << " d " << c.seconds << " s";
        Popup()->Close();
        Run(0.1);
    }
}

TEST_F(DailyReward, APlainClaimPaysOnceMarksTheDayAndCountsTheAchievement) {
    Data::Set(keys::CoinTotal, 500);
    EXPECT_TRUE(ResourcesController::DailyReward->HasNoti());
    Open();
    ASSERT_TRUE(Popup()->noAdsButton->activeSelf());
    Click(*Popup()->noAdsButton);
    Click(*Popup()->noAdsButton);  // pressed twice quickly
    Run(3);
    EXPECT_EQ(Data::Get(keys::CoinTotal), 500 + Coins(0));
    EXPECT_EQ(Data::Get(keys::DailyRewardCurrent), 1);
    EXPECT_TRUE(Flag(0));
    EXPECT_TRUE(Entry(0)->iconDone->activeSelf());
    EXPECT_EQ(Entry(0)->state, DailyRewardType::Claimed);
    EXPECT_EQ(ClaimCount(), 1);
    // Day 1 is still to come and nothing is claimable until 24 hours after the first start.
    EXPECT_EQ(Entry(1)->state, DailyRewardType::NotClaimed);
    EXPECT_FALSE(Popup()->noAdsButton->activeSelf());
    EXPECT_FALSE(ResourcesController::DailyReward->HasNoti());
    // The button is hidden now, so the handler is called directly: it has to refuse by itself and
    // not rely on the button being out of reach.
    Popup()->OnClickClaimNoAds();
    Run(3);
    EXPECT_EQ(Data::Get(keys::DailyRewardCurrent), 1);
    At(1, 1);
    EXPECT_TRUE(ResourcesController::DailyReward->HasNoti());
}

// Once today's reward is taken, the window tells when the next comes: at the game day's turn
// (the hour of the first start, 18:30 here), not at midnight.
TEST_F(DailyReward, OnceTakenTheWindowCountsDownToTheNextGameDay) {
    Open();
    EXPECT_FALSE(Popup()->nextReward->activeSelf());
    Click(*Popup()->noAdsButton);
    Run(3);
    ASSERT_TRUE(Popup()->nextReward->activeSelf());
    const std::string text = Popup()->nextReward->GetComponent<vd::Text>()->text;
    EXPECT_EQ(text.rfind("Next reward in 23:59:5", 0), 0u) << text;
    At(0, 5 * 3600 + 29 * 60);  // 23:59, half a minute before midnight
    Run(1.1);
    EXPECT_EQ(Popup()->nextReward->GetComponent<vd::Text>()->text.rfind("Next reward in 18:3", 0), 0u)
        << Popup()->nextReward->GetComponent<vd::Text>()->text;
}

// x5Button is the doubled claim. A refused video leaves coins, flag and state untouched, so the
// same day can be tried again and is then paid 2 * Coins(2).
TEST_F(DailyReward, TheDoubledClaimPaysTwiceTheCoinsOnlyForAGrantedVideo) {
    At(2);
    Data::Set(keys::CoinTotal, 0);
    ads->grant = false;
    Open();
    Click(*Popup()->x5Button);
    Run(3);
    EXPECT_EQ(Data::Get(keys::CoinTotal), 0);
    EXPECT_FALSE(Flag(2));
    EXPECT_EQ(Entry(2)->state, DailyRewardType::Current);
    ads->grant = true;
    Click(*Popup()->x5Button);
    Run(3);
    EXPECT_EQ(Data::Get(keys::CoinTotal), 2 * Coins(2));
    // The refused request is recorded as well, hence two entries for one payment.
    EXPECT_EQ(ads->asked, (std::vector<BaseAdsManager::RewardType>(2, BaseAdsManager::RewardType::ExtraBonus)));
    EXPECT_TRUE(Flag(2));
    EXPECT_EQ(ClaimCount(), 1);
    EXPECT_TRUE(Entry(2)->iconDone->activeSelf());
}

// The stored day jumps from 3 to 9 on opening, and the week shown starts at 9 - 9 % 7 = 7. Days 7
// and 8 get the state Claimed because they are past, but no done icon, since that is kept for days
// really claimed.
TEST_F(DailyReward, MissedDaysAreSkippedNotClaimedLate) {
    Data::Set(keys::DailyRewardCurrent, 3);
    At(9);
    Open();
    EXPECT_EQ(Data::Get(keys::DailyRewardCurrent), 9);
    EXPECT_EQ(Popup()->dailyRewardItems.front()->day, 7);
    for (int day : {7, 8}) {
        EXPECT_EQ(Entry(day)->state, DailyRewardType::Claimed);
        EXPECT_FALSE(Entry(day)->iconDone->activeSelf());
        EXPECT_EQ(Entry(day)->background->sprite, "DailyDayClaimed");
    }
    EXPECT_EQ(Entry(9)->state, DailyRewardType::Current);
    EXPECT_EQ(Entry(9)->background->sprite, "DailyDayCurrent");
    EXPECT_EQ(Entry(10)->background->sprite, "DailyDayComing");
}

// A day with a skin hides both of the window's claim buttons and offers only the one on its entry.
// Its reward is the skin alone, so the coins stay at 40, and the second press must not count the
// achievement again.
TEST_F(DailyReward, ASkinDayIsClaimedWithItsOwnButtonAndWearsTheSkin) {
    At(6);
    Data::Set(keys::DailyRewardCurrent, 6);
    Data::Set(keys::CoinTotal, 40);
    Open();
    DailyRewardItem* seventh = Entry(6);
    ASSERT_NE(seventh->skin, nullptr);
    const SkinData* skin = seventh->skin;
    EXPECT_EQ(skin, ResourcesController::Hero->SkinsDailyReward().front());
    EXPECT_FALSE(Popup()->noAdsButton->activeSelf());
    EXPECT_FALSE(Popup()->x5Button->activeSelf());
    EXPECT_TRUE(seventh->hero->gameObject().activeSelf());
    ASSERT_TRUE(seventh->claimButton->activeSelf());
    EXPECT_FALSE(skin->IsUnlocked());
    Click(*seventh->claimButton);
    Click(*seventh->claimButton);
    Run(1);
    EXPECT_TRUE(skin->IsUnlocked());
    // The skin worn is stored twice, by id and by name, and a claim has to write both.
    EXPECT_EQ(Data::Get(keys::CurrentSkinHeroId), skin->Id);
    EXPECT_EQ(Data::Get(keys::CurrentSkinHero), skin->SkinName);
    EXPECT_EQ(Data::Get(keys::CoinTotal), 40);
    EXPECT_TRUE(Flag(6));
    EXPECT_EQ(ClaimCount(), 1);
    EXPECT_EQ(Data::Get(keys::DailyRewardCurrent), 7);
    EXPECT_FALSE(seventh->claimButton->activeSelf());
}

TEST_F(DailyReward, PastTheFirstWeeksTheLoopPaysCoinsEveryDayWithoutSkins) {
    const DailyRewardResources& res = *ResourcesController::DailyReward;
    // The table's length is the first day of the loop. Adding 6 gives a seventh day only if that
    // length is a whole number of weeks: with 14 entries it would be day 20, and 20 % 7 = 6, the
    // loop's last entry.
    const int first = static_cast<int>(res.DailyRewards.size());
    At(first + 6);
    Data::Set(keys::CoinTotal, 0);
    Open();
    for (DailyRewardItem* item : Popup()->dailyRewardItems) {
        EXPECT_TRUE(item->isDayLoop);
        EXPECT_EQ(item->skin, nullptr);
        EXPECT_EQ(item->coin, res.DailyRewardsLoop[static_cast<size_t>(item->day % 7)]);
    }
    // The loop's seventh day is not served by the window's buttons: its own button pays its coins.
    DailyRewardItem* seventh = Entry(first + 6);
    EXPECT_FALSE(Popup()->noAdsButton->activeSelf());
    ASSERT_TRUE(seventh->claimButton->activeSelf());
    Click(*seventh->claimButton);
    Run(3);
    EXPECT_EQ(Data::Get(keys::CoinTotal), res.DailyRewardsLoop[6]);
    EXPECT_TRUE(Flag(first + 6));
}

// The claim on day 3 moves the stored day to 4. With the clock back on day 1 the stored day is not
// lowered, so it lies ahead of the clock and no entry is current.
TEST_F(DailyReward, AClockSetBackCannotClaimAgain) {
    At(3);
    Open();
    Click(*Popup()->noAdsButton);
    Run(3);
    const int coins = Data::Get(keys::CoinTotal);
    Popup()->Close();
    Run(0.1);
    At(1);
    Open();
    EXPECT_EQ(Data::Get(keys::DailyRewardCurrent), 4);
    for (DailyRewardItem* item : Popup()->dailyRewardItems) EXPECT_NE(item->state, DailyRewardType::Current);
    EXPECT_FALSE(Popup()->noAdsButton->activeSelf());
    // Both claim paths are called directly, past their buttons, so each handler must check for
    // itself whether the day has come.
    Popup()->OnClickClaimNoAds();
    Entry(4)->OnClickClaim();
    Run(3);
    EXPECT_EQ(Data::Get(keys::CoinTotal), coins);
    EXPECT_EQ(Data::Get(keys::DailyRewardCurrent), 4);
}

TEST_F(DailyReward, AFirstStartWithTheClockAheadIsMovedBackOnceTheClockIsRight) {
    // The first start happened with the clock 30 days ahead; the clock is right again.
    Data::Set(keys::DateTimeStart, Data::FormatDateTime(FirstStart().AddDays(30)));
    Data::Set(keys::DateTimeStartRescueParty, Data::FormatDateTime(FirstStart().AddDays(30)));
    vd::GameObject::Create("ResourcesController")->AddComponent<ResourcesController>();
    EXPECT_EQ(Data::Get(keys::DateTimeStart), Data::FormatDateTime(FirstStart()));
    EXPECT_EQ(Data::Get(keys::DateTimeStartRescueParty), Data::FormatDateTime(FirstStart()));
    Open();
    ASSERT_NE(Entry(0), nullptr);
    EXPECT_EQ(Entry(0)->state, DailyRewardType::Current);
    EXPECT_TRUE(Popup()->noAdsButton->activeSelf());
}

TEST_F(DailyReward, AnOutsideDayNumberIsHeldInRangeAndTheWindowStillOpens) {
    // A restored or edited day at the 32-bit limit would overflow the week's arithmetic.
    vd::PreferenceStore::Current().SetInt("DAILY_REWARD_CURRENT", 2147483647);
    Open();
    EXPECT_EQ(Data::Get(keys::DailyRewardCurrent), keys::kMaxDayNumber);
    for (DailyRewardItem* item : Popup()->dailyRewardItems) EXPECT_GE(item->day, 0);
}

}  // namespace
