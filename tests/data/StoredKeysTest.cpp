// A player's store as the game wrote it before its player data moved to typed
// keys (fixtures/player_store.json: every value the player data keeps, each set
// off its default through the game's own setters, then dumped). Reading it must
// give back exactly those values, and writing them again must store the same
// keys with the same encodings, or every existing player loses progress.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "DataFixture.h"
#include "data/Data.h"
#include "platform/PreferenceStore.h"

namespace {

nlohmann::ordered_json Fixture() {
    std::ifstream in(VALDRUNE_SOURCE_DIR "/tests/data/fixtures/player_store.json");
    EXPECT_TRUE(in.good()) << "tests/data/fixtures/player_store.json is missing";
    return nlohmann::ordered_json::parse(in);
}

void Load(const nlohmann::ordered_json& fixture) {
    auto& store = vd::PreferenceStore::Current();
    for (const auto& [key, value] : fixture.items()) {
        if (value.is_string())
            store.SetString(key, value.get<std::string>());
        else
            store.SetInt(key, value.get<int>());
    }
}

// Every value of the fixture, written through the player data.
void WriteEveryValue() {
    Data::SetPlayerId("player-7f3a");
    Data::SetCurrentLevel(37);
    Data::SetCurrentLevel(37);  // the PlayToLevel steps count the level current before a write
    Data::SetMaxLevel(41);
    Data::SetCurrentSkinHero("HeroNinja");
    Data::SetCurrentSkinHeroId("hero_ninja");
    Data::SetCurrentSkinPrincess("PrincessSnow");
    Data::SetSoundState(false);
    Data::SetMusicState(false);
    Data::SetVibrateState(true);
    Data::SetCacheLevelIndex(0, 12);
    Data::SetCacheLevelIndex(3, 57);
    Data::SetCountPlayLevel(88);
    Data::SetCoinTotal(12345);
    Data::SetDateTimeStart("02/28/2026 09:15:00");
    Data::SetDateTimeStartRescueParty("03/01/2026 10:00:00");
    Data::SetDailyRewardCurrent(5);
    Data::SetDailyRewardEventCurrent(3);
    Data::SetLastTimeClaimDailyEvent("03/09/2026 08:00:00");
    Data::SetPercentProgressGift(60);
    Data::SetWorldCurrent(WorldType::Inferno);
    Data::SetJoinFbProgress(2);
    Data::AchievementId = "ach_Chest";
    Data::SetAchievementNumberCurrent(9);
    Data::DailyQuestId = "dq_1_Chest";
    Data::SetDailyQuestNumberCurrent(4);
    Data::SetDontShowUpdateAgain(true);
    Data::SetIsBuildFirstKingdomItem(true);
    Data::SetIsClaimFirstDailyQuest(true);
    Data::SetFlagPlayLevel1(true);
    Data::SetFlagPlayLevel2(true);
    Data::SetFlagPlayLevel3(true);
    Data::SetFlagPlayLevel4(true);
    Data::SetFlagPlayLevel5(true);
    Data::SetFlagPlayLevel6(true);
    Data::SetFlagPlayLevel7(true);
    Data::SetFlagPlayLevel8(true);
    Data::SetFlagPlayLevel9(true);
    Data::SetFlagPlayLevel10(true);
    Data::SetFlagPlayLevel15(true);
    Data::SetFlagPlayLevel20(true);
    Data::SetFlagFirstTimeVisitCastle(true);
    Data::SetTotalGoldMedal(77);
    Data::SetDataVersion(6);
    Data::SetCustomId("custom-4411");
    Data::SetClickedTop100Button(true);
    Data::SetFirstOpenLanguage(false);
    Data::SetFirstOpenRescuePartyInHome(false);
    Data::SetFirstOpenRescuePartyInGame(false);
    Data::SetIsIntro(false);
    Data::SetClaimFirstSkinHalloween(true);
    Data::IdCheckUnlocked = "hero_ninja";
    Data::SetIsUnlocked(true);
    Data::IdCheckUnlocked = "ach_ChestClaimed";
    Data::SetIsUnlocked(true);
}

}  // namespace

using StoredKeysTest = FreshInstall;

TEST_F(StoredKeysTest, AStoreWrittenBeforeReadsBackEveryValue) {
    Load(Fixture());
    EXPECT_EQ(Data::PlayerId(), "player-7f3a");
    EXPECT_EQ(Data::CurrentLevel(), 37);
    EXPECT_EQ(Data::MaxLevel(), 41);
    EXPECT_EQ(Data::CurrentSkinHero(), "HeroNinja");
    EXPECT_EQ(Data::currentSkinHeroId(), "hero_ninja");
    EXPECT_EQ(Data::CurrentSkinPrincess(), "PrincessSnow");
    EXPECT_FALSE(Data::SoundState());
    EXPECT_FALSE(Data::MusicState());
    EXPECT_TRUE(Data::VibrateState());
    EXPECT_EQ(Data::GetCacheLevelIndex(0), 12);
    EXPECT_EQ(Data::GetCacheLevelIndex(3), 57);
    EXPECT_EQ(Data::GetCacheLevelIndex(1), 0);
    EXPECT_EQ(Data::CountPlayLevel(), 88);
    EXPECT_EQ(Data::CoinTotal(), 12345);
    EXPECT_EQ(Data::DateTimeStart(), "02/28/2026 09:15:00");
    EXPECT_EQ(Data::DateTimeStartRescueParty(), "03/01/2026 10:00:00");
    EXPECT_EQ(Data::DailyRewardCurrent(), 5);
    EXPECT_EQ(Data::DailyRewardEventCurrent(), 3);
    EXPECT_EQ(Data::lastTimeClaimDailyEvent(), "03/09/2026 08:00:00");
    EXPECT_EQ(Data::PercentProgressGift(), 60);
    EXPECT_EQ(Data::WorldCurrent(), WorldType::Inferno);
    EXPECT_EQ(Data::JoinFbProgress(), 2);
    Data::AchievementId = "ach_Chest";
    EXPECT_EQ(Data::AchievementNumberCurrent(), 9);
    Data::AchievementId = "ach_PlayToLevel_3";
    EXPECT_EQ(Data::AchievementNumberCurrent(), 37);
    Data::DailyQuestId = "dq_1_Chest";
    EXPECT_EQ(Data::DailyQuestNumberCurrent(), 4);
    EXPECT_TRUE(Data::DontShowUpdateAgain());
    EXPECT_TRUE(Data::IsBuildFirstKingdomItem());
    EXPECT_TRUE(Data::IsClaimFirstDailyQuest());
    for (bool flag : {Data::FlagPlayLevel1(), Data::FlagPlayLevel2(), Data::FlagPlayLevel3(), Data::FlagPlayLevel4(),
                      Data::FlagPlayLevel5(), Data::FlagPlayLevel6(), Data::FlagPlayLevel7(), Data::FlagPlayLevel8(),
                      Data::FlagPlayLevel9(), Data::FlagPlayLevel10(), Data::FlagPlayLevel15(),
                      Data::FlagPlayLevel20()})
        EXPECT_TRUE(flag);
    EXPECT_TRUE(Data::FlagFirstTimeVisitCastle());
    EXPECT_EQ(Data::TotalGoldMedal(), 77);
    EXPECT_EQ(Data::DataVersion(), 6);
    EXPECT_EQ(Data::CustomId(), "custom-4411");
    EXPECT_TRUE(Data::ClickedTop100Button());
    EXPECT_FALSE(Data::FirstOpenLanguage());
    EXPECT_FALSE(Data::FirstOpenRescuePartyInHome());
    EXPECT_FALSE(Data::FirstOpenRescuePartyInGame());
    EXPECT_FALSE(Data::IsIntro());
    EXPECT_TRUE(Data::ClaimFirstSkinHalloween());
    Data::IdCheckUnlocked = "hero_ninja";
    EXPECT_TRUE(Data::IsUnlocked());
    Data::IdCheckUnlocked = "ach_ChestClaimed";
    EXPECT_TRUE(Data::IsUnlocked());
    Data::IdCheckUnlocked = "hero_other";
    EXPECT_FALSE(Data::IsUnlocked());
}

TEST_F(StoredKeysTest, WritingTheSameValuesStoresTheSameKeysAndEncodings) {
    WriteEveryValue();
    const nlohmann::ordered_json fixture = Fixture();
    const auto& store = vd::PreferenceStore::Current();
    for (const auto& [key, value] : fixture.items()) {
        ASSERT_TRUE(store.HasKey(key)) << key;
        if (value.is_string()) {
            EXPECT_EQ(store.GetString(key, "(not text)"), value.get<std::string>()) << key;
        } else {
            EXPECT_EQ(store.GetString(key, "(not text)"), "(not text)") << key << " is stored as a number";
            EXPECT_EQ(store.GetInt(key, -999), value.get<int>()) << key;
        }
    }
    EXPECT_EQ(store.Count(), static_cast<int>(fixture.size())) << "no other key is written";
}
