#include <gtest/gtest.h>

#include <functional>

#include "DataFixture.h"
#include "data/Constants.h"
#include "data/Data.h"

using vd::DateTime;
using vd::TimeSpan;

using DataTest = FreshInstall;

TEST_F(DataTest, FreshInstallReadsTheDefaults) {
    EXPECT_EQ(Data::CurrentLevel(), 0);
    EXPECT_EQ(Data::CoinTotal(), 0);
    EXPECT_TRUE(Data::SoundState());
    EXPECT_TRUE(Data::MusicState());
    EXPECT_FALSE(Data::VibrateState());
    EXPECT_TRUE(Data::IsIntro());
    EXPECT_TRUE(Data::FirstOpenLanguage());
    EXPECT_EQ(Data::CurrentSkinHero(), ResourcesController::Hero->SkinDefault()->SkinName);
    EXPECT_EQ(Data::CurrentSkinPrincess(), ResourcesController::Princess->SkinDefault()->SkinName);
    EXPECT_EQ(Data::WorldCurrent(), ResourcesController::Universe->WorldDefault()->WorldType);
    EXPECT_EQ(Data::DataVersion(), 0);
    EXPECT_EQ(Data::CustomId(), "device-under-test");
    EXPECT_EQ(Data::PlayerId(), "");
    // Reading wrote nothing back.
    EXPECT_EQ(vd::PreferenceStore::Current().Count(), 0);
}

TEST_F(DataTest, CustomIdFollowsTheDeviceUntilItIsStored) {
    EXPECT_EQ(Data::CustomId(), "device-under-test");
    vd::DeviceInfo::SetUniqueIdentifier("another-device");
    EXPECT_EQ(Data::CustomId(), "another-device");
    EXPECT_FALSE(Data::HasKey(Constants::CUSTOM_ID));
    Data::SetCustomId("restored-account");
    vd::DeviceInfo::SetUniqueIdentifier("third-device");
    EXPECT_EQ(Data::CustomId(), "restored-account");
}

TEST_F(DataTest, StoredBooleansReadAsGreaterThanZero) {
    struct Case {
        int stored;
        bool expected;
    } cases[] = {{2, true}, {1, true}, {0, false}, {-1, false}, {1000, true}};
    for (const Case& c : cases) {
        vd::PreferenceStore::Current().SetInt(Constants::IS_INTRO, c.stored);
        EXPECT_EQ(Data::IsIntro(), c.expected) << c.stored;
        vd::PreferenceStore::Current().SetInt(Constants::VIBRATE_STATE, c.stored);
        EXPECT_EQ(Data::VibrateState(), c.expected) << c.stored;
    }
    Data::SetSoundState(false);
    EXPECT_EQ(vd::PreferenceStore::Current().GetInt(Constants::SOUND_STATE, 7), 0);
    Data::SetSoundState(true);
    EXPECT_EQ(vd::PreferenceStore::Current().GetInt(Constants::SOUND_STATE, 7), 1);
}

TEST_F(DataTest, KeysAreTheExactStrings) {
    Data::SetCacheLevelIndex(7, 42);
    EXPECT_EQ(vd::PreferenceStore::Current().GetInt("CACHE_LEVEL_INDEX_7", 0), 42);
    EXPECT_EQ(Data::GetCacheLevelIndex(7), 42);
    Data::AchievementId = "ach_Chest";
    Data::SetAchievementNumberCurrent(3);
    EXPECT_EQ(vd::PreferenceStore::Current().GetInt("ACHIEVEMENT_NUMBER_CURRENTach_Chest", 0), 3);
    Data::DailyQuestId = "dq_1_Chest";
    Data::SetDailyQuestNumberCurrent(2);
    EXPECT_EQ(vd::PreferenceStore::Current().GetInt("DAILY_QUEST_NUMBER_CURRENTdq_1_Chest", 0), 2);
    Data::IdCheckUnlocked = "Onboarding0";
    Data::SetIsUnlocked(true);
    EXPECT_EQ(vd::PreferenceStore::Current().GetInt("Onboarding0", 0), 1);
    Data::SetFlagPlayLevel15(true);
    EXPECT_EQ(vd::PreferenceStore::Current().GetInt("play_level_15", 0), 1);
    Data::SetCurrentSkinHeroId("hero_02");
    EXPECT_EQ(vd::PreferenceStore::Current().GetString("CURRENT_SKIN_HERO_Id", ""), "hero_02");
    Data::SetWorldCurrent(WorldType::Jade);
    EXPECT_EQ(vd::PreferenceStore::Current().GetInt("WORLD_CURRENT", -1), 4);
    Data::SetLastTimeClaimDailyEvent("x");
    EXPECT_EQ(vd::PreferenceStore::Current().GetString("LAST_TIME_CLAIM_DAILY_EVENT_VALENTINE_2022", ""),
              "x");
}

TEST_F(DataTest, TotalDaysCountsWholeDaysFromTheFirstStart) {
    const DateTime start = DateTime::Of(2026, 3, 10, 14, 30, 0);
    Data::SetDateTimeStart(Data::FormatDateTime(start));
    struct Case {
        TimeSpan after;
        int days;
    } cases[] = {{TimeSpan::Of(0, 0, 0, 0), 0},    {TimeSpan::Of(0, 23, 59, 0), 0},
                 {TimeSpan::Of(0, 23, 59, 59), 0}, {TimeSpan::Of(1, 0, 0, 0), 1},
                 {TimeSpan::Of(1, 9, 29, 0), 1},   {TimeSpan::Of(9, 0, 0, 1), 9},
                 {-TimeSpan::Of(0, 5, 0, 0), 0},   {-TimeSpan::Of(1, 0, 0, 1), -1}};
    for (const Case& c : cases) {
        vd::Clock::SetFixed(start + c.after);
        EXPECT_EQ(Data::TotalDays(), c.days) << (start + c.after).ToIsoString();
    }
}

TEST_F(DataTest, TotalDaysIsZeroWithoutAReadableStart) {
    EXPECT_EQ(Data::TotalDays(), 0);
    Data::SetDateTimeStart("not a date");
    EXPECT_EQ(Data::TotalDays(), 0);
}

TEST_F(DataTest, DateTimesRoundTripInTheFixedCulture) {
    const DateTime at = DateTime::Of(2026, 1, 31, 23, 59, 58);
    EXPECT_EQ(Data::FormatDateTime(at), "01/31/2026 23:59:58");
    EXPECT_EQ(Data::ParseDateTime(Data::FormatDateTime(at)), at);
}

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

TEST_F(DataTest, WritesRaiseTheirNotificationsAfterStoring) {
    int coins = -1, logins = 0, medals = -1;
    EventController::CoinTotalChanged.Attach(this, [&] { coins = Data::CoinTotal(); });
    EventController::LoginLeaderBoard.Attach(this, [&] { ++logins; });
    EventController::MedalTotalChanged.Attach(this, [&] { medals = Data::TotalGoldMedal(); });
    Data::SetCoinTotal(250);
    Data::SetPlayerId("P1");
    Data::SetTotalGoldMedal(9);
    EXPECT_EQ(coins, 250);
    EXPECT_EQ(logins, 1);
    EXPECT_EQ(medals, 9);

    std::string seen;
    EventController::CurrentSkinHeroChanged.Attach(
        this, [&] { seen = Data::currentSkinHeroId() + "/" + Data::CurrentSkinHero(); });
    Data::SetCurrentSkinHeroId("hero_02");
    Data::SetCurrentSkinHero("Hero2");
    EXPECT_EQ(seen, "hero_02/Hero2");
}

TEST_F(DataTest, AWriteWithoutListenersIsStillStored) {
    Data::SetCoinTotal(120);
    Data::SetCurrentSkinPrincess("Princess2");
    EXPECT_EQ(Data::CoinTotal(), 120);
    EXPECT_EQ(Data::CurrentSkinPrincess(), "Princess2");
}

TEST_F(DataTest, WritingTheLevelCountsAchievementsAndQuestsBeforeStoring) {
    AchievementResources& achievements = *ResourcesController::Achievement;
    DailyQuestResources& quests = *ResourcesController::DailyQuest;
    Data::SetCurrentLevel(12);
    // During level 12 (the 13th): a held-back chest and today's held-back level pass.
    achievements.IncreaseByType(AchievementType::Chest, 1);
    quests.IncreaseByType(DailyQuestType::LevelPassed, 1);
    const AchievementData* chest = achievements.GetDataByType(AchievementType::Chest);
    const DailyQuestDayItem* passed = quests.GetItemByType(DailyQuestType::LevelPassed);
    ASSERT_NE(chest, nullptr);
    ASSERT_NE(passed, nullptr);
    EXPECT_EQ(chest->NumberCurrent(), 0);
    EXPECT_EQ(passed->NumberCurrent(), 0);

    Data::SetCurrentLevel(13);
    EXPECT_EQ(Data::CurrentLevel(), 13);
    // PlayToLevel saw the level that was current until the write.
    EXPECT_EQ(achievements.GetDataByType(AchievementType::PlayToLevel)->NumberCurrent(), 12);
    EXPECT_EQ(chest->NumberCurrent(), 1);
    EXPECT_EQ(chest->NumberTemp, 0);
    EXPECT_EQ(passed->NumberCurrent(), 1);
}

TEST_F(DataTest, AReplayDropsHeldBackProgress) {
    AchievementResources& achievements = *ResourcesController::Achievement;
    DailyQuestResources& quests = *ResourcesController::DailyQuest;
    achievements.IncreaseByType(AchievementType::Chest, 1);
    quests.IncreaseByType(DailyQuestType::NormalEnemy, 3);
    achievements.ResetNumberTemp();
    quests.ResetNumberTemp();
    Data::SetCurrentLevel(1);
    EXPECT_EQ(achievements.GetDataByType(AchievementType::Chest)->NumberCurrent(), 0);
    EXPECT_EQ(quests.GetItemByType(DailyQuestType::NormalEnemy)->NumberCurrent(), 0);
}

// An edited or foreign save: numbers outside their range are read as the nearest in range
// (with a log line), and counts added to cannot overflow.
TEST_F(DataTest, StoredNumbersOutsideTheirRangeReadAsTheNearestInRange) {
    struct Case {
        const char* key;
        int32_t stored;
        std::function<int()> read;
        int expected;
    };
    const Case cases[] = {
        {"CURRENT_LEVEL", -1, [] { return Data::CurrentLevel(); }, 0},
        {"CURRENT_LEVEL", 2147483647, [] { return Data::CurrentLevel(); }, Data::kMaxLevelNumber},
        {"MAX_LEVEL", -7, [] { return Data::MaxLevel(); }, 0},
        {"COIN_TOTAL", -2147483647 - 1, [] { return Data::CoinTotal(); }, 0},
        {"COIN_TOTAL", 2147483647, [] { return Data::CoinTotal(); }, Data::kMaxCount},
        {"COUNT_PLAY_LEVEL", 2147483647, [] { return Data::CountPlayLevel(); }, Data::kMaxCount},
        {"PERCENT_PROGRESS_GIFT", 300, [] { return Data::PercentProgressGift(); }, 100},
    };
    for (const Case& c : cases) {
        vd::PreferenceStore::Current().SetInt(c.key, c.stored);
        EXPECT_EQ(c.read(), c.expected) << c.key << " " << c.stored;
        EXPECT_EQ(vd::PreferenceStore::Current().GetInt(c.key, 0), c.stored) << "the stored value is kept";
    }
    vd::PreferenceStore::Current().SetInt("COIN_TOTAL", 2147483647);
    Data::SetCoinTotal(Data::CoinTotal() + 50);
    EXPECT_EQ(Data::CoinTotal(), Data::kMaxCount);
    Data::SetCurrentLevel(Data::CurrentLevel() + 1);
    EXPECT_EQ(Data::CurrentLevel(), Data::kMaxLevelNumber);
}
