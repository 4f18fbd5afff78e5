/*
 * Checks Data's typed reads and writes against the preference store behind them. Tests either
 * plant raw values in the store and read them through Data, or write through Data and look up the
 * raw key. The store, clock, device identifier, catalogues and notification slots are
 * process-wide, so the FreshInstall fixture sets them up again before each test, with the clock at
 * 14:30 on 10 March 2026. Later tests follow what a write sets off: notifications to listeners,
 * and held-back achievement and quest progress that is counted when the current level is written.
 */
#include <gtest/gtest.h>

#include <functional>

#include "DataFixture.h"
#include "data/Constants.h"
#include "data/Data.h"

using vd::DateTime;
using vd::TimeSpan;

using DataTest = FreshInstall;

// Defaults are worked out on reading. Skins and the world come from the published catalogues, so
// the expectations ask the catalogues instead of naming a skin, and a new default there does not
// break this test.
TEST_F(DataTest, FreshInstallReadsTheDefaults) {
    EXPECT_EQ(Data::Get(keys::CurrentLevel), 0);
    EXPECT_EQ(Data::Get(keys::CoinTotal), 0);
    EXPECT_TRUE(Data::Get(keys::SoundState));
    EXPECT_TRUE(Data::Get(keys::MusicState));
    EXPECT_FALSE(Data::Get(keys::VibrateState));
    EXPECT_TRUE(Data::Get(keys::IsIntro));
    EXPECT_TRUE(Data::Get(keys::FirstOpenLanguage));
    EXPECT_EQ(Data::Get(keys::CurrentSkinHero), ResourcesController::Hero->SkinDefault()->SkinName);
    EXPECT_EQ(Data::Get(keys::CurrentSkinPrincess), ResourcesController::Princess->SkinDefault()->SkinName);
    EXPECT_EQ(Data::Get(keys::WorldCurrent), ResourcesController::Universe->WorldDefault()->WorldType);
    EXPECT_EQ(Data::Get(keys::DataVersion), 0);
    EXPECT_EQ(Data::Get(keys::CustomId), "device-under-test");
    EXPECT_EQ(Data::Get(keys::PlayerId), "");
    // Reading wrote nothing back.
    EXPECT_EQ(vd::PreferenceStore::Current().Count(), 0);
}

// The default for CustomId is taken from the device on each read, so it changes along with the
// device. Once a value has been set, the device no longer matters.
TEST_F(DataTest, CustomIdFollowsTheDeviceUntilItIsStored) {
    EXPECT_EQ(Data::Get(keys::CustomId), "device-under-test");
    vd::DeviceInfo::SetUniqueIdentifier("another-device");
    EXPECT_EQ(Data::Get(keys::CustomId), "another-device");
    // Two reads have happened by now. Had either of them stored its default, the second read would
    // have gone on returning the first device's identifier.
    EXPECT_FALSE(Data::HasKey(keys::CustomId.name));
    Data::Set(keys::CustomId, "restored-account");
    vd::DeviceInfo::SetUniqueIdentifier("third-device");
    EXPECT_EQ(Data::Get(keys::CustomId), "restored-account");
}

// Booleans are kept as integers and read as true when above zero, so 1000 is true and -1 is false.
// IsIntro defaults to true and VibrateState to false, so a read that ignored the stored number and
// fell back to the default would fail for one of the two.
TEST_F(DataTest, StoredBooleansReadAsGreaterThanZero) {
    struct Case {
        int stored;
        bool expected;
    } cases[] = {{2, true}, {1, true}, {0, false}, {-1, false}, {1000, true}};
    for (const Case& c : cases) {
        vd::PreferenceStore::Current().SetInt(keys::IsIntro.name, c.stored);
        EXPECT_EQ(Data::Get(keys::IsIntro), c.expected) << c.stored;
        vd::PreferenceStore::Current().SetInt(keys::VibrateState.name, c.stored);
        EXPECT_EQ(Data::Get(keys::VibrateState), c.expected) << c.stored;
    }
    Data::Set(keys::SoundState, false);
    // The fallback 7 is neither 0 nor 1, so a key that was not written cannot pass as a stored
    // boolean.
    EXPECT_EQ(vd::PreferenceStore::Current().GetInt(keys::SoundState.name, 7), 0);
    Data::Set(keys::SoundState, true);
    EXPECT_EQ(vd::PreferenceStore::Current().GetInt(keys::SoundState.name, 7), 1);
}

// The key strings are the format of existing saves: a changed string would leave a player's old
// value behind under the old name. That is why the expected keys are spelled out here and not
// taken from the constants.
TEST_F(DataTest, KeysAreTheExactStrings) {
    Data::Set(keys::CacheLevelIndex(7), 42);
    EXPECT_EQ(vd::PreferenceStore::Current().GetInt("CACHE_LEVEL_INDEX_7", 0), 42);
    EXPECT_EQ(Data::Get(keys::CacheLevelIndex(7)), 42);
    // The achievement and daily quest keys join prefix and name with no separator, unlike the
    // level cache key above, which has an underscore before its number.
    Data::Set(keys::AchievementProgress("ach_Chest"), 3);
    EXPECT_EQ(vd::PreferenceStore::Current().GetInt("ACHIEVEMENT_NUMBER_CURRENTach_Chest", 0), 3);
    Data::Set(keys::DailyQuestProgress("dq_1_Chest"), 2);
    EXPECT_EQ(vd::PreferenceStore::Current().GetInt("DAILY_QUEST_NUMBER_CURRENTdq_1_Chest", 0), 2);
    Data::SetIsUnlocked("Onboarding0", true);
    EXPECT_EQ(vd::PreferenceStore::Current().GetInt("Onboarding0", 0), 1);
    // FirstWin takes the zero-based level, while its key carries the number counted from one: 14
    // gives play_level_15.
    Data::Set(*keys::FirstWin(14), true);
    EXPECT_EQ(vd::PreferenceStore::Current().GetInt("play_level_15", 0), 1);
    Data::Set(keys::CurrentSkinHeroId, "hero_02");
    EXPECT_EQ(vd::PreferenceStore::Current().GetString("CURRENT_SKIN_HERO_Id", ""), "hero_02");
    // The world is stored as the enum's number, and Jade is 4. Reordering WorldType would make
    // saved numbers mean other worlds.
    Data::Set(keys::WorldCurrent, WorldType::Jade);
    EXPECT_EQ(vd::PreferenceStore::Current().GetInt("WORLD_CURRENT", -1), 4);
    Data::Set(keys::LastTimeClaimDailyEvent, "x");
    EXPECT_EQ(vd::PreferenceStore::Current().GetString("LAST_TIME_CLAIM_DAILY_EVENT_VALENTINE_2022", ""), "x");
}

// Days are full 24-hour spans since the stored start, not changes of calendar date. From 14:30,
// adding 23:59:59 passes midnight and still gives 0, while 1 day 9:29 gives 1. A clock set before
// the start is rounded towards zero: minus 5 hours gives 0, and minus one day and a second gives
// -1, not -2.
TEST_F(DataTest, TotalDaysCountsWholeDaysFromTheFirstStart) {
    const DateTime start = DateTime::Of(2026, 3, 10, 14, 30, 0);
    Data::Set(keys::DateTimeStart, Data::FormatDateTime(start));
    struct Case {
        TimeSpan after;
        int days;
    } cases[] = {{TimeSpan::Of(0, 0, 0, 0), 0},  {TimeSpan::Of(0, 23, 59, 0), 0}, {TimeSpan::Of(0, 23, 59, 59), 0},
                 {TimeSpan::Of(1, 0, 0, 0), 1},  {TimeSpan::Of(1, 9, 29, 0), 1},  {TimeSpan::Of(9, 0, 0, 1), 9},
                 {-TimeSpan::Of(0, 5, 0, 0), 0}, {-TimeSpan::Of(1, 0, 0, 1), -1}};
    for (const Case& c : cases) {
        vd::Clock::SetFixed(start + c.after);
        EXPECT_EQ(Data::TotalDays(), c.days) << (start + c.after).ToIsoString();
    }
}

// A start that was never stored and one that cannot be parsed both count as zero days, so callers
// need no check of their own.
TEST_F(DataTest, TotalDaysIsZeroWithoutAReadableStart) {
    EXPECT_EQ(Data::TotalDays(), 0);
    Data::Set(keys::DateTimeStart, "not a date");
    EXPECT_EQ(Data::TotalDays(), 0);
}

TEST_F(DataTest, DateTimesRoundTripInTheFixedCulture) {
    // Day 31 and hour 23 make the layout unambiguous: month before day, on a 24-hour clock. The
    // format keeps whole seconds, which is enough for this value to come back equal.
    const DateTime at = DateTime::Of(2026, 1, 31, 23, 59, 58);
    EXPECT_EQ(Data::FormatDateTime(at), "01/31/2026 23:59:58");
    EXPECT_EQ(Data::ParseDateTime(Data::FormatDateTime(at)), at);
}

// The remaining time is the end, midnight at the start of 15 November, minus the clock. It is an
// hour at 23:00 the evening before, zero at midnight and negative from the next second on. It is
// not cut off at zero, so callers have to handle negative spans.
TEST_F(DataTest, RescuePartySeasonEndedOnTheFifteenthOfNovember2021) {
    vd::Clock::SetFixed(DateTime::Of(2021, 11, 14, 23, 0, 0));
    EXPECT_EQ(Data::TimeToRescueParty(), TimeSpan::Of(0, 1, 0, 0));
    vd::Clock::SetFixed(DateTime::Of(2021, 11, 15));
    EXPECT_EQ(Data::TimeToRescueParty().TotalMilliseconds(), 0);
    vd::Clock::SetFixed(DateTime::Of(2021, 11, 15, 0, 0, 1));
    EXPECT_LT(Data::TimeToRescueParty().TotalMilliseconds(), 0);
    vd::Clock::SetFixed(DateTime::Of(2026, 6, 1));  // between two seasons of the calendar
    EXPECT_LT(Data::TimeToRescueParty().TotalMilliseconds(), 0);
}

// The handlers read the value back through Data instead of being handed it. If a notification were
// raised before the store was written, they would record the old value.
TEST_F(DataTest, WritesRaiseTheirNotificationsAfterStoring) {
    int coins = -1, logins = 0, medals = -1;
    // These handlers capture locals of this test by reference, so they must not be raised after it
    // has returned.
    vd::Connection coinTotalChangedHeard =
        EventController::CoinTotalChanged.Connect([&] { coins = Data::Get(keys::CoinTotal); });
    vd::Connection loginLeaderBoardHeard = EventController::LoginLeaderBoard.Connect([&] { ++logins; });
    vd::Connection medalTotalChangedHeard =
        EventController::MedalTotalChanged.Connect([&] { medals = Data::Get(keys::TotalGoldMedal); });
    Data::Set(keys::CoinTotal, 250);
    Data::Set(keys::PlayerId, "P1");
    Data::Set(keys::TotalGoldMedal, 9);
    EXPECT_EQ(coins, 250);
    // Exactly one login notification after three writes: PlayerId raised it once, and the coin and
    // medal writes did not raise it.
    EXPECT_EQ(logins, 1);
    EXPECT_EQ(medals, 9);

    std::string seen;
    vd::Connection currentSkinHeroChangedHeard = EventController::CurrentSkinHeroChanged.Connect(
        [&] { seen = Data::Get(keys::CurrentSkinHeroId) + "/" + Data::Get(keys::CurrentSkinHero); });
    // The identifier is written before the name, and the notification has to follow the name.
    // Swapping the two writes would let a listener see the new name beside the old identifier.
    Data::Set(keys::CurrentSkinHeroId, "hero_02");
    Data::Set(keys::CurrentSkinHero, "Hero2");
    EXPECT_EQ(seen, "hero_02/Hero2");
}

TEST_F(DataTest, AWriteWithoutListenersIsStillStored) {
    Data::Set(keys::CoinTotal, 120);
    Data::Set(keys::CurrentSkinPrincess, "Princess2");
    EXPECT_EQ(Data::Get(keys::CoinTotal), 120);
    EXPECT_EQ(Data::Get(keys::CurrentSkinPrincess), "Princess2");
}

// Progress made during a level is held back in a temporary count. Writing CurrentLevel is what
// moves it into the lasting count, and this happens before the new level is stored, so that
// level-based achievements still see the old one.
TEST_F(DataTest, WritingTheLevelCountsAchievementsAndQuestsBeforeStoring) {
    AchievementResources& achievements = *ResourcesController::Achievement;
    DailyQuestResources& quests = *ResourcesController::DailyQuest;
    Data::Set(keys::CurrentLevel, 12);
    // During level 12 (the 13th): a held-back chest and today's held-back level pass.
    achievements.IncreaseByType(AchievementType::Chest, 1);
    quests.IncreaseByType(DailyQuestType::LevelPassed, 1);
    // Both pointers are kept across the level write and read again afterwards, so the resources
    // must update these entries in place.
    const AchievementData* chest = achievements.GetDataByType(AchievementType::Chest);
    const DailyQuestDayItem* passed = quests.GetItemByType(DailyQuestType::LevelPassed);
    ASSERT_NE(chest, nullptr);
    ASSERT_NE(passed, nullptr);
    EXPECT_EQ(chest->NumberCurrent(), 0);
    EXPECT_EQ(passed->NumberCurrent(), 0);

    Data::Set(keys::CurrentLevel, 13);
    EXPECT_EQ(Data::Get(keys::CurrentLevel), 13);
    // PlayToLevel saw the level that was current until the write.
    EXPECT_EQ(achievements.GetDataByType(AchievementType::PlayToLevel)->NumberCurrent(), 12);
    EXPECT_EQ(chest->NumberCurrent(), 1);
    // The temporary count is emptied as it is moved; otherwise the next level write would count
    // the same chest again.
    EXPECT_EQ(chest->NumberTemp, 0);
    EXPECT_EQ(passed->NumberCurrent(), 1);
}

// ResetNumberTemp throws the held-back amounts away, so the level write that follows has nothing
// to add. The order matters: a reset after the write would come too late.
TEST_F(DataTest, AReplayDropsHeldBackProgress) {
    AchievementResources& achievements = *ResourcesController::Achievement;
    DailyQuestResources& quests = *ResourcesController::DailyQuest;
    achievements.IncreaseByType(AchievementType::Chest, 1);
    quests.IncreaseByType(DailyQuestType::NormalEnemy, 3);
    achievements.ResetNumberTemp();
    quests.ResetNumberTemp();
    Data::Set(keys::CurrentLevel, 1);
    EXPECT_EQ(achievements.GetDataByType(AchievementType::Chest)->NumberCurrent(), 0);
    EXPECT_EQ(quests.GetItemByType(DailyQuestType::NormalEnemy)->NumberCurrent(), 0);
}

// An edited or foreign save: numbers outside their range are read as the nearest in range
// (with a log line), and counts added to cannot overflow.
TEST_F(DataTest, StoredNumbersOutsideTheirRangeReadAsTheNearestInRange) {
    // The raw key is listed beside the typed read because the bad number has to be planted
    // directly in the store, past Data.
    struct Case {
        const char* key;
        int32_t stored;
        std::function<int()> read;
        int expected;
    };
    const Case cases[] = {
        {"CURRENT_LEVEL", -1, [] { return Data::Get(keys::CurrentLevel); }, 0},
        {"CURRENT_LEVEL", 2147483647, [] { return Data::Get(keys::CurrentLevel); }, Data::kMaxLevelNumber},
        {"MAX_LEVEL", -7, [] { return Data::Get(keys::MaxLevel); }, 0},
        {"COIN_TOTAL", -2147483647 - 1, [] { return Data::Get(keys::CoinTotal); }, 0},
        {"COIN_TOTAL", 2147483647, [] { return Data::Get(keys::CoinTotal); }, Data::kMaxCount},
        {"COUNT_PLAY_LEVEL", 2147483647, [] { return Data::Get(keys::CountPlayLevel); }, Data::kMaxCount},
        {"PERCENT_PROGRESS_GIFT", 300, [] { return Data::Get(keys::PercentProgressGift); }, 100},
    };
    // Clamping happens on reading only. The raw number is compared afterwards to show that a read
    // does not repair, and so alter, the player's save.
    for (const Case& c : cases) {
        vd::PreferenceStore::Current().SetInt(c.key, c.stored);
        EXPECT_EQ(c.read(), c.expected) << c.key << " " << c.stored;
        EXPECT_EQ(vd::PreferenceStore::Current().GetInt(c.key, 0), c.stored) << "the stored value is kept";
    }
    // Adding 50 to the raw 2147483647 would overflow an int. The read gives kMaxCount first, the
    // sum is taken from there, and the result reads as kMaxCount again.
    vd::PreferenceStore::Current().SetInt("COIN_TOTAL", 2147483647);
    Data::Set(keys::CoinTotal, Data::Get(keys::CoinTotal) + 50);
    EXPECT_EQ(Data::Get(keys::CoinTotal), Data::kMaxCount);
    // CURRENT_LEVEL still holds 2147483647 from the second row of the table, so this adds one to
    // the highest level and must stay there.
    Data::Set(keys::CurrentLevel, Data::Get(keys::CurrentLevel) + 1);
    EXPECT_EQ(Data::Get(keys::CurrentLevel), Data::kMaxLevelNumber);
}
