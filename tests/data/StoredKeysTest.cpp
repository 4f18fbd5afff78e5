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
#include "events/TGDatas.h"
#include "platform/PreferenceStore.h"

namespace {

// The path is joined at compile time from the source directory, so the test does not depend on the
// working directory. A missing file is reported by the expectation first, and then parsing the
// empty stream throws.
nlohmann::ordered_json Fixture() {
    std::ifstream in(VALDRUNE_SOURCE_DIR "/tests/data/fixtures/player_store.json");
    EXPECT_TRUE(in.good()) << "tests/data/fixtures/player_store.json is missing";
    return nlohmann::ordered_json::parse(in);
}

// Puts the values straight into the store, past the player data, so that reading is tested without
// help from the setters. The JSON type picks the encoding: a string is stored as text, anything
// else as an integer.
void Load(const nlohmann::ordered_json& fixture) {
    auto& store = vd::PreferenceStore::Current();
    for (const auto& [key, value] : fixture.items()) {
        if (value.is_string()) store.SetString(key, value.get<std::string>());
        else store.SetInt(key, value.get<int>());
    }
}

// Every value of the fixture, written through the player data.
void WriteEveryValue() {
    Data::Set(keys::PlayerId, "player-7f3a");
    Data::Set(keys::CurrentLevel, 37);
    Data::Set(keys::CurrentLevel, 37);  // the PlayToLevel steps count the level current before a write
    Data::Set(keys::MaxLevel, 41);
    Data::Set(keys::CurrentSkinHero, "HeroNinja");
    Data::Set(keys::CurrentSkinHeroId, "hero_ninja");
    Data::Set(keys::CurrentSkinPrincess, "PrincessSnow");
    Data::Set(keys::SoundState, false);
    Data::Set(keys::MusicState, false);
    Data::Set(keys::VibrateState, true);
    Data::Set(keys::CacheLevelIndex(0), 12);
    Data::Set(keys::CacheLevelIndex(3), 57);
    Data::Set(keys::CountPlayLevel, 88);
    Data::Set(keys::CoinTotal, 12345);
    Data::Set(keys::DateTimeStart, "02/28/2026 09:15:00");
    Data::Set(keys::DateTimeStartRescueParty, "03/01/2026 10:00:00");
    Data::Set(keys::DailyRewardCurrent, 5);
    Data::Set(keys::DailyRewardEventCurrent, 3);
    Data::Set(keys::LastTimeClaimDailyEvent, "03/09/2026 08:00:00");
    Data::Set(keys::PercentProgressGift, 60);
    Data::Set(keys::WorldCurrent, WorldType::Inferno);
    Data::Set(keys::JoinFbProgress, 2);
    // These keys are built from an id at run time, so the id's exact spelling becomes part of what
    // is stored.
    Data::Set(keys::AchievementProgress("ach_Chest"), 9);
    Data::Set(keys::DailyQuestProgress("dq_1_Chest"), 4);
    Data::Set(keys::DontShowUpdateAgain, true);
    Data::Set(keys::IsBuildFirstKingdomItem, true);
    Data::Set(keys::IsClaimFirstDailyQuest, true);
    // FirstWin gives a pointer that is null for a level without such a key. Dereferencing is right
    // here because 0 to 9, 14 and 19 all have one, as the reading test asserts.
    Data::Set(*keys::FirstWin(0), true);
    Data::Set(*keys::FirstWin(1), true);
    Data::Set(*keys::FirstWin(2), true);
    Data::Set(*keys::FirstWin(3), true);
    Data::Set(*keys::FirstWin(4), true);
    Data::Set(*keys::FirstWin(5), true);
    Data::Set(*keys::FirstWin(6), true);
    Data::Set(*keys::FirstWin(7), true);
    Data::Set(*keys::FirstWin(8), true);
    Data::Set(*keys::FirstWin(9), true);
    Data::Set(*keys::FirstWin(14), true);
    Data::Set(*keys::FirstWin(19), true);
    Data::Set(keys::FlagFirstTimeVisitCastle, true);
    Data::Set(keys::TotalGoldMedal, 77);
    Data::Set(keys::DataVersion, 6);
    Data::Set(keys::CustomId, "custom-4411");
    Data::Set(keys::ClickedTop100Button, true);
    Data::Set(keys::FirstOpenLanguage, false);
    Data::Set(keys::FirstOpenRescuePartyInHome, false);
    Data::Set(keys::FirstOpenRescuePartyInGame, false);
    Data::Set(keys::IsIntro, false);
    Data::Set(keys::ClaimFirstSkinHalloween, true);
    // Unlocked skins and claimed achievements share this one flag: the second id is "ach_Chest"
    // with "Claimed" added, and the achievement's IsClaimed() is expected to follow it.
    Data::SetIsUnlocked("hero_ninja", true);
    Data::SetIsUnlocked("ach_ChestClaimed", true);
    Data::Set(keys::TotalTurkey, 42);
    Data::Set(keys::TotalTurkeyText, 47);
    TGDatas::SetClaimedItems({"tg_collect_1", "tg_collect_3"});
    Data::Set(keys::LuckySpinTimeStart, "03/08/2026 18:30:00");
    Data::Set(keys::IsClaimedGoldEventThanksGiving, true);
    // Has to come after DateTimeStart is written, since the day is counted from that date. Ten
    // days after 28 February 2026 is 10 March, as that February has 28 days.
    ResourcesController::DailyQuest->StampToday();  // the set of day 10 since the first start
}

}  // namespace

using StoredKeysTest = FreshInstall;

TEST_F(StoredKeysTest, AStoreWrittenBeforeReadsBackEveryValue) {
    Load(Fixture());
    EXPECT_EQ(Data::Get(keys::PlayerId), "player-7f3a");
    EXPECT_EQ(Data::Get(keys::CurrentLevel), 37);
    EXPECT_EQ(Data::Get(keys::MaxLevel), 41);
    EXPECT_EQ(Data::Get(keys::CurrentSkinHero), "HeroNinja");
    EXPECT_EQ(Data::Get(keys::CurrentSkinHeroId), "hero_ninja");
    EXPECT_EQ(Data::Get(keys::CurrentSkinPrincess), "PrincessSnow");
    EXPECT_FALSE(Data::Get(keys::SoundState));
    EXPECT_FALSE(Data::Get(keys::MusicState));
    EXPECT_TRUE(Data::Get(keys::VibrateState));
    EXPECT_EQ(Data::Get(keys::CacheLevelIndex(0)), 12);
    EXPECT_EQ(Data::Get(keys::CacheLevelIndex(3)), 57);
    // Slot 1 is not among the values written, so it reads as the default 0 although slots 0 and 3
    // are filled.
    EXPECT_EQ(Data::Get(keys::CacheLevelIndex(1)), 0);
    EXPECT_EQ(Data::Get(keys::CountPlayLevel), 88);
    EXPECT_EQ(Data::Get(keys::CoinTotal), 12345);
    EXPECT_EQ(Data::Get(keys::DateTimeStart), "02/28/2026 09:15:00");
    EXPECT_EQ(Data::Get(keys::DateTimeStartRescueParty), "03/01/2026 10:00:00");
    EXPECT_EQ(Data::Get(keys::DailyRewardCurrent), 5);
    EXPECT_EQ(Data::Get(keys::DailyRewardEventCurrent), 3);
    EXPECT_EQ(Data::Get(keys::LastTimeClaimDailyEvent), "03/09/2026 08:00:00");
    EXPECT_EQ(Data::Get(keys::PercentProgressGift), 60);
    EXPECT_EQ(Data::Get(keys::WorldCurrent), WorldType::Inferno);
    EXPECT_EQ(Data::Get(keys::JoinFbProgress), 2);
    EXPECT_EQ(Data::Get(keys::AchievementProgress("ach_Chest")), 9);
    // No line of WriteEveryValue sets this progress directly. It follows from writing CurrentLevel
    // 37 twice, where the second write counts the 37 left by the first.
    EXPECT_EQ(Data::Get(keys::AchievementProgress("ach_PlayToLevel_3")), 37);
    EXPECT_EQ(Data::Get(keys::DailyQuestProgress("dq_1_Chest")), 4);
    EXPECT_TRUE(Data::Get(keys::DontShowUpdateAgain));
    EXPECT_TRUE(Data::Get(keys::IsBuildFirstKingdomItem));
    EXPECT_TRUE(Data::Get(keys::IsClaimFirstDailyQuest));
    for (int level : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 14, 19}) {
        // Asserted before the next line dereferences it, so a level that loses its key fails with
        // its number instead of crashing the test.
        ASSERT_NE(keys::FirstWin(level), nullptr) << level;
        EXPECT_TRUE(Data::Get(*keys::FirstWin(level))) << level;
    }
    // Samples both sides of the gaps: below 0, 10 and 13 between the first ten levels and 14, 15
    // after it, and 20 past the last.
    for (int level : {-1, 10, 13, 15, 20}) EXPECT_EQ(keys::FirstWin(level), nullptr) << level;
    EXPECT_TRUE(Data::Get(keys::FlagFirstTimeVisitCastle));
    EXPECT_EQ(Data::Get(keys::TotalGoldMedal), 77);
    EXPECT_EQ(Data::Get(keys::DataVersion), 6);
    EXPECT_EQ(Data::Get(keys::CustomId), "custom-4411");
    EXPECT_TRUE(Data::Get(keys::ClickedTop100Button));
    EXPECT_FALSE(Data::Get(keys::FirstOpenLanguage));
    EXPECT_FALSE(Data::Get(keys::FirstOpenRescuePartyInHome));
    EXPECT_FALSE(Data::Get(keys::FirstOpenRescuePartyInGame));
    EXPECT_FALSE(Data::Get(keys::IsIntro));
    EXPECT_TRUE(Data::Get(keys::ClaimFirstSkinHalloween));
    EXPECT_TRUE(Data::IsUnlocked("hero_ninja"));
    EXPECT_TRUE(Data::IsUnlocked("ach_ChestClaimed"));
    // An id that was never stored must read as locked.
    EXPECT_FALSE(Data::IsUnlocked("hero_other"));
    EXPECT_EQ(Data::Get(keys::TotalTurkey), 42);
    EXPECT_EQ(Data::Get(keys::TotalTurkeyText), 47);
    // Compared as a vector, so the order of the claimed items has to survive storage too.
    EXPECT_EQ(TGDatas::ClaimedItems(), (std::vector<std::string>{"tg_collect_1", "tg_collect_3"}));
    EXPECT_EQ(Data::Get(keys::LuckySpinTimeStart), "03/08/2026 18:30:00");
    EXPECT_TRUE(Data::Get(keys::IsClaimedGoldEventThanksGiving));
    // The catalogue's achievement of that id sees its stored progress and claim.
    const AchievementData* chest = ResourcesController::Achievement->GetDataByType(AchievementType::Chest);
    ASSERT_NE(chest, nullptr);
    // The id links the catalogue to the store: if it were renamed, the progress of 9 and the claim
    // would no longer be found.
    ASSERT_EQ(chest->Id, "ach_Chest");
    EXPECT_EQ(chest->NumberCurrent(), 9);
    EXPECT_TRUE(chest->IsClaimed());
}

// Goes the other way from the test above: it starts from a fresh store, writes through the player
// data and compares the raw store with the fixture.
TEST_F(StoredKeysTest, WritingTheSameValuesStoresTheSameKeysAndEncodings) {
    WriteEveryValue();
    const nlohmann::ordered_json fixture = Fixture();
    const auto& store = vd::PreferenceStore::Current();
    for (const auto& [key, value] : fixture.items()) {
        ASSERT_TRUE(store.HasKey(key)) << key;
        if (value.is_string()) {
            // The fallback text comes back if the key does not hold text, so a value stored under
            // the wrong type cannot pass.
            EXPECT_EQ(store.GetString(key, "(not text)"), value.get<std::string>()) << key;
        } else {
            // Here the fallback is the wanted answer. A level stored as the text "37" would come
            // back as "37" and fail, though its digits are right.
            EXPECT_EQ(store.GetString(key, "(not text)"), "(not text)") << key << " is stored as a number";
            EXPECT_EQ(store.GetInt(key, -999), value.get<int>()) << key;
        }
    }
    // Each fixture key was found above, so equal counts leave no room for an extra key.
    EXPECT_EQ(store.Count(), static_cast<int>(fixture.size())) << "no other key is written";
}
