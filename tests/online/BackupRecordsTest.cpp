// The backup records: what the device writes, what a restore reads back, and
// that a copy with any fault stores nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

#include "OnlineTestKit.h"
#include "data/CountryResources.h"
#include "data/Data.h"
#include "data/ResourcesController.h"
#include "data/TextFlags.h"
#include "online/BackupPopup.h"
#include "online/BackupRecords.h"
#include "online/DisplayName.h"
#include "online/RankPopups.h"
#include "platform/GameHost.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/Paths.h"
#include "platform/PreferenceStore.h"
#include "platform/PreferenceStoreMemory.h"
#include "platform/Text.h"

namespace {
using Records = std::map<std::string, std::string>;

// The tests below count on empty fields being kept: an empty custom id at index 14 must still
// leave the player id at index 15.
std::vector<std::string> Fields(const std::string& text) { return TextFlags::Split(text, '_'); }

// Swaps one field of a record and joins the rest back unchanged. The index is not checked, so it
// must be below the record's field count. A value that itself holds "_" adds a field: "Ann_Smith"
// at index 12 turns 17 fields into 18, which one fault case relies on.
std::string WithField(const std::string& record, size_t index, const std::string& value) {
    auto fields = Fields(record);
    fields[index] = value;
    std::string out;
    for (size_t i = 0; i < fields.size(); ++i) out += (i ? "_" : "") + fields[i];
    return out;
}

// Some progress worth copying.
void Play() {
    Data::Set(keys::DataVersion, 4);
    Data::Set(keys::CurrentLevel, 11);
    Data::Set(keys::MaxLevel, 14);
    Data::Set(keys::CoinTotal, 2345);
    Data::Set(keys::TotalGoldMedal, 7);
    Data::Set(keys::SoundState, false);
    Data::Set(keys::MusicState, true);
    Data::Set(keys::VibrateState, false);
    Data::Set(keys::DontShowUpdateAgain, true);
    Data::Set(keys::WorldCurrent, WorldType::Iceland);
    Data::Set(keys::PercentProgressGift, 60);
    Data::Set(keys::PlayerId, "ABC123");
    // The text is distinctive so that a plain search of the written record can show whether the id
    // leaked into it.
    Data::Set(keys::CustomId, "secret-custom-id");
    // The tests use this skin twice: as the selected skin below, and as the one that must stay
    // locked when data_part3 is missing.
    ResourcesController::Hero->SkinDatas[2].SetIsUnlocked(true);
    ResourcesController::Princess->SkinDatas[1].SetIsUnlocked(true);
    ResourcesController::Universe->Worlds[0].Castles[0].BuildOrUpgrade();
    ResourcesController::Achievement->AchievementDatas[0].SetNumberCurrent(5);
    ResourcesController::Achievement->AchievementDatas[1].SetIsClaimed(true);
    Data::Set(keys::CurrentSkinHero, ResourcesController::Hero->SkinDatas[2].SkinName);
    Data::Set(keys::DailyRewardCurrent, 3);
    Data::Set(keys::CountPlayLevel, 20);
    // The name goes into a record whose separator is "_", so it must not contain one, or every
    // later field would move by one.
    LeaderboardData::UserInfoCurrent.Name = "Ann";
    LeaderboardData::UserInfoCurrent.CountryCode = "US";
}
}  // namespace

class BackupRecordsTest : public OnlineFixture {};

TEST_F(BackupRecordsTest, RecordsHaveTheirFieldsAndKeepTheCustomIdOut) {
    Play();
    Records r = BackupRecords::Build();
    ASSERT_EQ(r.size(), 3u);
    auto p1 = Fields(r["data_part1"]);
    // This must stop the test on failure, because the checks below index up to field 15.
    ASSERT_EQ(p1.size(), 17u);
    EXPECT_EQ(p1[0], "4");
    EXPECT_EQ(p1[1], "11");
    EXPECT_EQ(p1[2], "2345");
    // Booleans are written as the words "True" and "False", not as 0 and 1; a reader must refuse
    // anything else, such as the "yes" tried further down.
    EXPECT_EQ(p1[5], "False");
    EXPECT_EQ(p1[6], "True");
    EXPECT_EQ(p1[8], "False");
    EXPECT_EQ(p1[11], "2");
    EXPECT_EQ(p1[12], "Ann");
    EXPECT_EQ(p1[13], "US");
    // Index 14 is the place where an older record can hold a custom id. It is written empty rather
    // than dropped, so the fields after it keep their positions.
    EXPECT_EQ(p1[14], "");
    EXPECT_EQ(p1[15], "ABC123");
    EXPECT_EQ(r["data_part1"].find("secret-custom-id"), std::string::npos);
    EXPECT_EQ(Fields(r["data_part3"]).size(), 5u);
    EXPECT_EQ(Fields(r["data_part4"]).size(), 6u);
}

TEST_F(BackupRecordsTest, ARestoreOnAnotherDeviceBringsBackEveryCopiedValue) {
    Play();
    const Records copy = BackupRecords::Build();
    // Taken before NewDevice, since the comparison at the end needs the text as the first device
    // wrote it.
    const std::string part3 = copy.at("data_part3");
    NewDevice();
    Data::Set(keys::CustomId, "this-device");
    // Restoring has two steps: Read checks the whole copy and returns either a plan or an error
    // text, and Apply then stores the plan. Keeping them apart is what lets a faulty copy leave
    // the device untouched.
    auto plan = BackupRecords::Read(copy);
    ASSERT_TRUE(plan) << plan.error();
    BackupRecords::Apply(*plan, 4);
    // The copy carries version 4 and the restored device ends at 6, two higher. The server test
    // shows the same step from 0 to 2.
    EXPECT_EQ(Data::Get(keys::DataVersion), 6);
    EXPECT_EQ(Data::Get(keys::CurrentLevel), 11);
    EXPECT_EQ(Data::Get(keys::MaxLevel), 14);
    EXPECT_EQ(Data::Get(keys::CoinTotal), 2345);
    EXPECT_EQ(Data::Get(keys::TotalGoldMedal), 7);
    EXPECT_FALSE(Data::Get(keys::SoundState));
    EXPECT_FALSE(Data::Get(keys::VibrateState));
    EXPECT_TRUE(Data::Get(keys::DontShowUpdateAgain));
    EXPECT_EQ(Data::Get(keys::WorldCurrent), WorldType::Iceland);
    EXPECT_EQ(Data::Get(keys::PercentProgressGift), 60);
    EXPECT_EQ(Data::Get(keys::DailyRewardCurrent), 3);
    EXPECT_EQ(Data::Get(keys::CountPlayLevel), 20);
    EXPECT_EQ(Data::Get(keys::CurrentSkinHero), ResourcesController::Hero->SkinDatas[2].SkinName);
    // Skins, castles and achievements come back as one text equal to the one written.
    EXPECT_EQ(BackupRecords::Build().at("data_part3"), part3);
    // The identity stays the device's own.
    EXPECT_EQ(Data::Get(keys::CustomId), "this-device");
    // The copy did carry "ABC123" in field 15, so an empty value here shows that Apply left it
    // out.
    EXPECT_EQ(Data::Get(keys::PlayerId), "");
}

TEST_F(BackupRecordsTest, AnOlderRecordHoldingACustomIdIsReadButTheIdIsNotAdopted) {
    Play();
    Records copy = BackupRecords::Build();
    // Puts a foreign id in the field that Build leaves empty, which gives the shape of an older
    // record without needing a stored sample.
    copy["data_part1"] = WithField(copy["data_part1"], 14, "someone-elses-id");
    NewDevice();
    Data::Set(keys::CustomId, "mine");
    auto plan = BackupRecords::Read(copy);
    ASSERT_TRUE(plan) << plan.error();
    BackupRecords::Apply(*plan, 1);
    EXPECT_EQ(Data::Get(keys::CustomId), "mine");
    // Shows that the rest of the record was still applied, so the foreign id was ignored rather
    // than causing the copy to be refused.
    EXPECT_EQ(Data::Get(keys::CoinTotal), 2345);
}

TEST_F(BackupRecordsTest, ACopyWithAnyFaultStoresNothingAndNamesTheField) {
    Play();
    const Records good = BackupRecords::Build();
    struct Case {
        const char* record;
        size_t field;
        std::string value;
        std::string named;
    };
    const std::vector<Case> cases = {
        {"data_part1", 2, "12x", "data_part1 field 2 (coins)"},
        {"data_part1", 1, "-3", "data_part1 field 1 (level)"},
        {"data_part1", 5, "yes", "data_part1 field 5 (sound)"},
        {"data_part1", 11, "9", "data_part1 field 11 (current world)"},
        {"data_part1", 16, "99999999999", "data_part1 field 16"},
        {"data_part1", 12, "Ann_Smith", "data_part1: 18 fields"},  // an old name with "_" shifts the fields
        {"data_part4", 5, "", "data_part4 field 5 (levels played)"},
        {"data_part3", 0, "True@maybe", "data_part3 section 0"},
        {"data_part3", 2, "{\"items\":[{\"data\":\"True@x\"}]}", "data_part3 section 2"},
        {"data_part3", 3, "not json", "data_part3 section 3"},
        // Numbers past what the device's keys hold: refused with their field, never wrapped or clamped.
        {"data_part1", 1, "2147483647", "data_part1 field 1 (level)"},
        {"data_part1", 1, "99999", "data_part1 field 1 (level)"},
        {"data_part1", 4, "99999", "data_part1 field 4 (highest level)"},
        {"data_part1", 2, "1000000000", "data_part1 field 2 (coins)"},
        {"data_part1", 0, "2147483648", "data_part1 field 0 (data version)"},
        {"data_part1", 16, "101", "data_part1 field 16"},
        {"data_part4", 4, "2147483647", "data_part4 field 4 (daily reward day)"},
        {"data_part4", 2, "-1", "data_part4 field 2 (achievements counter)"},
        {"data_part3", 3, "{\"items\":[{\"isClaimed\":false,\"number\":1e10}]}", "data_part3 section 3"},
        {"data_part3", 3, "{\"items\":[{\"isClaimed\":false,\"number\":4294967297}]}", "data_part3 section 3"},
    };
    for (const Case& c : cases) {
        NewDevice();
        Data::Set(keys::CoinTotal, 10);
        Data::Set(keys::CurrentLevel, 1);
        Records bad = good;
        bad[c.record] = WithField(bad[c.record], c.field, c.value);
        auto plan = BackupRecords::Read(bad);
        EXPECT_FALSE(plan) << c.named;
        EXPECT_NE(plan.error().find(c.named), std::string::npos) << plan.error();
        EXPECT_EQ(Data::Get(keys::CoinTotal), 10) << c.named;
        EXPECT_EQ(Data::Get(keys::CurrentLevel), 1) << c.named;
    }
}

TEST_F(BackupRecordsTest, AVersionAtTheLimitStopsThereAndTheNextCopyStillRestores) {
    Play();
    Records copy = BackupRecords::Build();
    copy["data_part1"] = WithField(copy["data_part1"], 0, "2147483647");
    const int serverVersion = BackupRecords::ServerVersion(copy);
    ASSERT_EQ(serverVersion, 2147483647);
    auto plan = BackupRecords::Read(copy);
    ASSERT_TRUE(plan) << plan.error();
    BackupRecords::Apply(*plan, serverVersion);
    EXPECT_EQ(Data::Get(keys::DataVersion), 2147483647);
    EXPECT_EQ(BackupRecords::NextVersion(Data::Get(keys::DataVersion), 1), 2147483647);
    // The device's next copy carries that version and a fresh device restores it.
    const Records next = BackupRecords::Build();
    NewDevice();
    EXPECT_EQ(BackupRecords::ServerVersion(next), 2147483647);
    EXPECT_TRUE(BackupRecords::Read(next));
}

TEST_F(BackupRecordsTest, ARestoreIsOneTransactionOfTheStore) {
    // A store that counts its transactions: the restore's writes reach the disk together.
    struct CountingStore : vd::PreferenceStoreMemory {
        int depth = 0, commits = 0, loose = 0;
        bool SetInt(const std::string& k, int32_t v) override {
            loose += depth == 0;
            return PreferenceStoreMemory::SetInt(k, v);
        }
        bool SetString(const std::string& k, const std::string& v) override {
            loose += depth == 0;
            return PreferenceStoreMemory::SetString(k, v);
        }
        void BeginBatch() override { ++depth; }
        bool EndBatch() override {
            commits += --depth == 0;
            return true;
        }
    };
    Play();
    const Records copy = BackupRecords::Build();
    auto plan = BackupRecords::Read(copy);
    ASSERT_TRUE(plan) << plan.error();
    auto previous = vd::PreferenceStore::Install(std::make_unique<CountingStore>());
    auto& store = static_cast<CountingStore&>(vd::PreferenceStore::Current());
    BackupRecords::Apply(*plan, 4);
    EXPECT_EQ(store.loose, 0);
    EXPECT_EQ(store.commits, 1);
    EXPECT_EQ(Data::Get(keys::CoinTotal), 2345);
    vd::PreferenceStore::Install(std::move(previous));
}

TEST_F(BackupRecordsTest, MissingRecordsAreSkippedAndTheOthersApply) {
    Play();
    Records copy = BackupRecords::Build();
    copy.erase("data_part3");
    NewDevice();
    auto plan = BackupRecords::Read(copy);
    ASSERT_TRUE(plan) << plan.error();
    BackupRecords::Apply(*plan, 0);
    EXPECT_EQ(Data::Get(keys::CoinTotal), 2345);
    // Skin unlocks travel in data_part3, so without that record the skin stays as the new device
    // had it, while the coins from data_part1 still arrive.
    EXPECT_FALSE(ResourcesController::Hero->SkinDatas[2].IsUnlocked());
    EXPECT_EQ(BackupRecords::ServerTotalSkin(copy), 0);
    // Without records the version is -1, not 0, because 0 is a real version: the first backup of a
    // fresh device writes it.
    EXPECT_EQ(BackupRecords::ServerVersion({}), -1);
}

TEST_F(BackupRecordsTest, ServerSkinCountAndArrows) {
    Play();
    const Records copy = BackupRecords::Build();
    EXPECT_EQ(BackupRecords::ServerTotalSkin(copy), ResourcesController::TotalSkinUnlocked());
    // Backing up, the right side is the server and becomes the device's value; restoring the other way.
    struct Case {
        int server, device;
        bool backup;
        int arrow;
    };
    // The arrow gives the direction in which the right-hand value will move. With server 9 and
    // device 11, a backup raises the server from 9 to 11, giving 1, while a restore lowers the
    // device from 11 to 9, giving -1. Equal values give 0.
    for (const Case& c : std::vector<Case>{{9, 11, true, 1},
                                           {9, 11, false, -1},
                                           {5, 5, true, 0},
                                           {5, 5, false, 0},
                                           {12, 3, true, -1},
                                           {12, 3, false, 1}})
        EXPECT_EQ(BackupPopup::ArrowFor(c.server, c.device, c.backup), c.arrow) << c.server << " " << c.device;
}

TEST(DisplayNameTest, SplitJoinAndRefusedNames) {
    EXPECT_EQ(DisplayName::Join("Ann", "US"), "Ann|US");
    EXPECT_EQ(DisplayName::Split("Ann|US").Name, "Ann");
    EXPECT_EQ(DisplayName::Split("Ann|US").CountryCode, "US");
    // A name without a country reads as having none (it used to crash the silent log-in).
    EXPECT_EQ(DisplayName::Split("Ann").Name, "Ann");
    EXPECT_EQ(DisplayName::Split("Ann").CountryCode, "");
    struct Case {
        std::string name;
        bool accepted;
    };
    // "|" would clash with the separator used by Join, and "_" with the one in the backup records.
    // Two characters are too few and three are enough; 21 are too many. Letters outside ASCII are
    // accepted.
    for (const Case& c : std::vector<Case>{{"Ann", true},
                                           {"Zoë Lind", true},
                                           {"", false},
                                           {"Al", false},
                                           {"Ann|HALLOWEEN", false},
                                           {"Ann_Smith", false},
                                           {"<b>Ann</b>", false},
                                           {"Ann\nLee", false},
                                           {" Ann", false},
                                           {std::string(21, 'a'), false}})
        EXPECT_EQ(DisplayName::Problem(c.name).empty(), c.accepted) << c.name;
}

TEST_F(BackupRecordsTest, OnlyCatalogueCountriesAreStatistics) {
    EXPECT_TRUE(DisplayName::IsCatalogueCountry("US"));
    EXPECT_TRUE(DisplayName::IsCatalogueCountry("FR"));
    // "HALLOWEEN" and "VALDRUNE" are statistic names used by the leaderboard tests. A country code
    // is also used as a statistic name, so accepting either one would post a score to the wrong
    // board. The match is case-sensitive: "US" passes and "us" does not.
    for (const char* code : {"HALLOWEEN", "VALDRUNE", "us", "", "ZZ"})
        EXPECT_FALSE(DisplayName::IsCatalogueCountry(code)) << code;
}

// Every country of the list has a flag of its own drawing, and a leaderboard row wears it.
TEST_F(BackupRecordsTest, EveryCountryHasItsFlagPictureAndARowShowsIt) {
    const auto& countries = ResourcesController::Country->CountryDatas;
    std::set<std::string> drawings;
    for (const CountryData& c : countries) {
        EXPECT_EQ(c.Sprite, "Country_" + c.Code);
        std::ifstream in(vd::Paths::Asset("art/" + c.Sprite + ".svg"));
        const std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(svg.find("<svg"), std::string::npos) << c.Code << " has no flag picture";
        drawings.insert(svg);
    }
    // Only a territory that flies its country's flag repeats one (Svalbard, Saint Martin, the
    // outlying islands of the United States).
    EXPECT_GE(drawings.size() + 3, countries.size());

    vd::GameHost host;
    vd::GameObject* tile = vd::GameObject::Create("Flag");
    auto* image = tile->AddComponent<vd::Image>();
    auto* label = vd::GameObject::Create("Code", &tile->transform())->AddComponent<vd::Text>();
    struct Case {
        const char* given;
        const char* sprite;
        const char* text;
    };
    for (const Case& c : {Case{"Country_FR", "Country_FR", ""}, Case{"JP", "Country_JP", ""}, Case{"x1", "", ""},
                          Case{"Country_", "", ""}}) {
        LeaderboardItem::ShowFlag(label, c.given);
        EXPECT_EQ(image->sprite, c.sprite) << c.given;
        EXPECT_EQ(label->text, c.text) << c.given;
    }
}

TEST_F(BackupRecordsTest, LeaderboardRowsFromEntries) {
    LeaderboardUserInfo row;
    const auto entry = nlohmann::json::parse(
        R"({"Position":4,"StatValue":0,"DisplayName":"Bo|ZZ","PlayFabId":"P1","Profile":{"PlayerId":"P1"}})");
    ASSERT_TRUE(LeaderboardUserInfo::FromEntry(entry, row));
    EXPECT_EQ(row.Index, 5);
    EXPECT_EQ(row.Stat, 1);
    EXPECT_EQ(row.Name, "Bo");
    EXPECT_EQ(row.CountryCode, "ZZ");
    EXPECT_EQ(row.Sprite, "Country_US");  // a code outside the catalogue shows the US flag
    // Numbers at the limits of the answer's integers stay positive when shown from 1.
    for (const char* big : {"2147483647", "4294967296", "18446744073709551615"}) {
        const std::string text = std::string(R"({"Position":)") + big + R"(,"StatValue":)" + big +
                                 R"(,"DisplayName":"Bo|US","PlayFabId":"P1"})";
        ASSERT_TRUE(LeaderboardUserInfo::FromEntry(nlohmann::json::parse(text), row)) << big;
        EXPECT_EQ(row.Index, 2147483647) << big;
        EXPECT_EQ(row.Stat, 2147483647) << big;
    }
    EXPECT_FALSE(LeaderboardUserInfo::FromEntry(nlohmann::json::parse(R"({"Position":0,"DisplayName":"Bo"})"), row));
    EXPECT_FALSE(LeaderboardUserInfo::FromEntry(nlohmann::json::parse(R"({"Position":0})"), row));
}
