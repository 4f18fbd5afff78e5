#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "DataFixture.h"
#include "daily/LuckySpinResources.h"
#include "data/CatalogueReader.h"
#include "data/Data.h"
#include "platform/GameHost.h"
#include "platform/GameObject.h"

namespace fs = std::filesystem;

namespace {
// A copy of the real catalogue folder in which a test may break one file.
class CatalogueCopy {
public:
    // mkdtemp creates the folder and writes the final name over the X's, so the pattern has to be
    // a writable array and not a string literal. The iterator does not descend into subfolders;
    // each entry is copied under its own file name.
    CatalogueCopy() {
        char pattern[] = "/tmp/valdrune-cat-XXXXXX";
        dir_ = mkdtemp(pattern);
        for (const auto& e : fs::directory_iterator(vd::Paths::Asset("catalogues")))
            fs::copy_file(e.path(), fs::path(dir_) / e.path().filename());
    }
    ~CatalogueCopy() { fs::remove_all(dir_); }
    // Returns a parsed value of its own, so edits reach the disk only through Write. Parsing
    // throws on malformed text, so a file must be read before WriteText spoils it.
    nlohmann::json Read(const std::string& file) const {
        std::ifstream in(dir_ + "/" + file);
        return nlohmann::json::parse(in);
    }
    // The temporary stream is closed at the end of the statement, so the load that follows sees
    // the whole text. Opening it this way also drops the former content.
    void Write(const std::string& file, const nlohmann::json& j) const {
        std::ofstream(dir_ + "/" + file) << j.dump(2);
    }
    // Takes raw text so that a test can store what a JSON value could never dump, such as an array
    // that is cut off.
    void WriteText(const std::string& file, const std::string& text) const { std::ofstream(dir_ + "/" + file) << text; }
    const std::string& dir() const { return dir_; }

private:
    // Has no trailing slash; callers add "/" themselves, and the expected messages are built in
    // the same way.
    std::string dir_;
};

// The message of the load of a broken copy.
std::string LoadError(const CatalogueCopy& copy) { return ResourcesController::ReadCatalogues(copy.dir()).error(); }
}  // namespace

using ResourcesControllerTest = FreshInstall;

TEST_F(ResourcesControllerTest, TheRealCataloguesLoad) {
    EXPECT_GE(ResourcesController::Country->CountryDatas.size(), 249u);
    EXPECT_EQ(ResourcesController::Country->GetDataByCode("fr")->Name, "France");
    // A code that is not listed gives the US entry instead of null, so the result can be
    // dereferenced directly here.
    EXPECT_EQ(ResourcesController::Country->GetDataByCode("??")->Code, "US");
    EXPECT_EQ(ResourcesController::Universe->Worlds.size(), 6u);
    EXPECT_TRUE(ResourcesController::Config->MaxLevelCanReach > 50);
    // Walks the enum by number, so a sound type added below SoundTypeCount without a clip fails
    // here, and the streamed number tells which one it is.
    for (int t = 0; t < SoundTypeCount; ++t)
        EXPECT_FALSE(ResourcesController::Sound->ClipOf(static_cast<SoundType>(t)).empty()) << t;
}

TEST_F(ResourcesControllerTest, ABrokenFileNamesTheFileAndTheField) {
    struct Case {
        std::string file;
        std::function<void(nlohmann::json&)> breakIt;
        std::string expected;
    } cases[] = {
        {"hero_skins.json", [](nlohmann::json& j) { j["SkinDatas"][3]["Coin"] = "cheap"; },
         "hero_skins.json: SkinDatas[3].Coin: expected an integer"},
        {"universe.json", [](nlohmann::json& j) { j["Worlds"][1]["WorldType"] = "Mars"; },
         "universe.json: Worlds[1].WorldType: unknown value \"Mars\""},
        // A misspelt backdrop would otherwise leave the world's levels before a random one.
        {"universe.json", [](nlohmann::json& j) { j["Worlds"][5]["LevelBackdrop"] = "Olympos"; },
         "universe.json: Worlds[5].LevelBackdrop: unknown backdrop \"Olympos\" (expected one of Normal, Forest, Jav, "
         "Sea, Halloween, Inferno, Olympus)"},
        {"daily_reward.json", [](nlohmann::json& j) { j["DailyRewards"].push_back(5); },
         "daily_reward.json: DailyRewards: must hold whole weeks"},
        {"config.json", [](nlohmann::json& j) { j.erase("CoinBonusPerLevel"); },
         "config.json: CoinBonusPerLevel: missing"},
        // Each template level up to the reach is fetched and cached: the reach is bounded.
        {"config.json", [](nlohmann::json& j) { j["MaxLevelCanReach"] = 2147483647; },
         "config.json: MaxLevelCanReach: must be above 50 (levels beyond the last are drawn from 50 upward) and at "
         "most 10000"},
        // A level a monster or a world opens at is shown from 1: it stays within the stored levels.
        {"library.json", [](nlohmann::json& j) { j["LibraryDatas"][0]["LevelUnlock"] = 2147483647; },
         "library.json: LibraryDatas[0].LevelUnlock: must be from 0 to 10000"},
        {"universe.json", [](nlohmann::json& j) { j["Worlds"][1]["LevelUnlock"] = 2147483647; },
         "universe.json: Worlds[1].LevelUnlock: must be from 0 to 10000"},
        {"config.json", [](nlohmann::json& j) { j["CoinBonusPerLevel"] = 2000000000; },
         "config.json: CoinBonusPerLevel: must be from 0 to 1000000"},
        {"hero_skins.json", [](nlohmann::json& j) { j["SkinDatas"][3]["Coin"] = 18446744073709551615ull; },
         "hero_skins.json: SkinDatas[3].Coin: out of range"},
        {"daily_quests.json",
         [](nlohmann::json& j) { j["DailyQuestDays"][2]["DailyQuestDayItems"][0]["NumberTarget"] = 0; },
         "daily_quests.json: DailyQuestDays[2].DailyQuestDayItems[0].NumberTarget: must be at least 1"},
        {"countries.json", [](nlohmann::json& j) { j["CountryDatas"][0]["Code"] = "usa"; },
         "countries.json: CountryDatas[0].Code: expected two upper-case letters"},
        // Skins and castle stages share one key space.
        {"universe.json", [](nlohmann::json& j) { j["Worlds"][0]["Castles"][0]["Castles"][1]["Id"] = "princess_02"; },
         "universe.json: Worlds[0].Castles[0].Castles[1].Id: the id \"princess_02\" is already used by "
         "princess_skins.json SkinDatas[1].Id"},
        {"princess_skins.json", [](nlohmann::json& j) { j["SkinDatas"][2]["Id"] = "hero_05"; },
         "princess_skins.json: SkinDatas[2].Id: the id \"hero_05\" is already used by hero_skins.json "
         "SkinDatas[4].Id"},
        // A bad enemy look row names its row and field.
        {"enemy_looks.json", [](nlohmann::json& j) { j["EnemyLooks"][4]["AttackSound"] = "Roar"; },
         "enemy_looks.json: EnemyLooks[4].AttackSound: unknown value \"Roar\""},
        {"enemy_looks.json", [](nlohmann::json& j) { j["EnemyLooks"][2]["Kind"] = "EnemyMelee"; },
         "enemy_looks.json: EnemyLooks[2].Kind: \"EnemyMelee\" has a row already"},
        {"enemy_looks.json", [](nlohmann::json& j) { j["EnemyLooks"][19]["Slots"][0]["At"] = "left"; },
         "enemy_looks.json: EnemyLooks[19].Slots[0].At: expected [x, y] or [x, y, z]"},
        {"enemy_looks.json", [](nlohmann::json& j) { j["EnemyLooks"][1]["VanishAfter"] = -1; },
         "enemy_looks.json: EnemyLooks[1].VanishAfter: a number from 0 to 60 expected"},
        {"enemy_looks.json", [](nlohmann::json& j) { j["EnemyLooks"][2]["HeroHit"] = "Splash"; },
         "enemy_looks.json: EnemyLooks[2].HeroHit: unknown value \"Splash\""},
        {"enemy_looks.json", [](nlohmann::json& j) { j["EnemyLooks"][12]["Idle"] = ""; },
         "enemy_looks.json: EnemyLooks[12].Idle: must not be empty"},
        {"enemy_looks.json", [](nlohmann::json& j) { j["EnemyLooks"][24]["DieSound"] = "BearDie"; },
         "enemy_looks.json: EnemyLooks[24].DieSound: a kind with SilentDeath plays no death sound"},
        {"tower_looks.json", [](nlohmann::json& j) { j["TowerLooks"][1]["PaddingTop"] = "high"; },
         "tower_looks.json: TowerLooks[1].PaddingTop: expected a number"},
        {"tower_looks.json", [](nlohmann::json& j) { j["TowerLooks"][2]["Name"] = "Winter"; },
         "tower_looks.json: TowerLooks[2].Name: unknown look \"Winter\""},
        {"tower_looks.json", [](nlohmann::json& j) { j["TowerLooks"].erase(0); },
         "tower_looks.json: TowerLooks: lacks the look \"Japan\""},
    };
    for (const Case& c : cases) {
        CatalogueCopy copy;
        nlohmann::json j = copy.Read(c.file);
        c.breakIt(j);
        copy.Write(c.file, j);
        const std::string error = LoadError(copy);
        EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error;
        EXPECT_EQ(error.rfind(copy.dir() + "/" + c.file, 0), 0u) << error;
    }
    CatalogueCopy copy;
    copy.WriteText("library.json", "{ \"LibraryDatas\": [ ");
    EXPECT_NE(LoadError(copy).find("library.json: (top level): not valid JSON"), std::string::npos);
    copy.WriteText("library.json", "{ \"LibraryDatas\": [ 1e400 ] }");
    EXPECT_NE(LoadError(copy).find("library.json: (top level): LibraryDatas[0]: the number 1e400 is out of range"),
              std::string::npos)
        << LoadError(copy);
    copy.WriteText("library.json", std::string(100000, '[') + std::string(100000, ']'));
    EXPECT_NE(LoadError(copy).find("library.json: (top level): nested deeper than 64 levels"), std::string::npos);
    fs::remove(copy.dir() + "/quests.json");
    EXPECT_NE(LoadError(copy).find("quests.json: (top level): cannot read"), std::string::npos);
    fs::create_directory(copy.dir() + "/quests.json");
    EXPECT_NE(LoadError(copy).find("quests.json' is a folder, not a file"), std::string::npos);
}

// What the start-up does: a folder that does not load is refused with the file and the field,
// and the catalogues loaded before (the game's own) stay in use.
TEST_F(ResourcesControllerTest, ABadFolderAtStartUpIsRefusedAndTheLoadedCataloguesStay) {
    // An empty error text means success. The asserts stop the test here, as the pointers taken
    // next mean nothing unless both loads worked.
    ASSERT_EQ(ResourcesController::LoadCatalogues().error(), "");
    ASSERT_EQ(LuckySpinResources::LoadCatalogue().error(), "");
    // Addresses are kept, not contents, so the checks at the end also fail if a refused load swaps
    // in an equal set.
    const CatalogueSet* loaded = ResourcesController::Loaded();
    const LuckySpinResources* wheel = &LuckySpinResources::Current();
    CatalogueCopy copy;
    nlohmann::json config = copy.Read("config.json");
    config["LevelShowRate"] = "often";
    copy.Write("config.json", config);
    // This is valid JSON, so the refusal comes from the segment count, 0 instead of 8. The wheel
    // has its own load call, hence a second broken file in the same folder.
    copy.WriteText("lucky_spin.json", R"({"Segments": []})");
    EXPECT_EQ(ResourcesController::LoadCatalogues(copy.dir()).error(),
              copy.dir() + "/config.json: LevelShowRate: expected an integer");
    EXPECT_EQ(LuckySpinResources::LoadCatalogue(copy.dir()).error(),
              copy.dir() + "/lucky_spin.json: Segments: the wheel has 8 segments, the file lists 0");
    EXPECT_EQ(ResourcesController::Loaded(), loaded);
    EXPECT_EQ(&LuckySpinResources::Current(), wheel);
    EXPECT_EQ(LuckySpinResources::Current().Segments.size(), 8u);
}

TEST_F(ResourcesControllerTest, FirstStartStampsBothDatesOnceAndResetsOnTheFirstFrame) {
    // Taken before the controller exists; the stored date is later compared with it as formatted
    // text.
    const vd::DateTime first = vd::Clock::Now();
    {
        // The inner scope ends the host together with its objects, and the check after it expects
        // that Instance() is null again.
        vd::GameHost host;
        auto* controller = vd::GameObject::Create("ResourcesController")->AddComponent<ResourcesController>();
        EXPECT_EQ(Data::Get(keys::DateTimeStart), Data::FormatDateTime(first));
        EXPECT_EQ(Data::Get(keys::DateTimeStartRescueParty), Data::Get(keys::DateTimeStart));
        EXPECT_EQ(ResourcesController::Instance(), controller);
        // An assert, because the lines below index the list. The position carries meaning:
        // princess, hero, second hero, then top 100.
        ASSERT_EQ(ResourcesController::SkinRescuePartys.size(), 4u);
        EXPECT_EQ(ResourcesController::SkinRescuePartys[0]->RescuePartyType, RescuePartyType::Princess);
        EXPECT_EQ(ResourcesController::SkinRescuePartys[1]->RescuePartyType, RescuePartyType::Hero);
        EXPECT_EQ(ResourcesController::SkinRescuePartys[2]->RescuePartyType, RescuePartyType::Hero2);
        EXPECT_EQ(ResourcesController::SkinRescuePartys[3]->RescuePartyType, RescuePartyType::Top100);
        // The reset waits for the first frame.
        EXPECT_EQ(ResourcesController::TotalSkinUnlocked(), 0);
        // One frame is enough: the count of unlocked skins goes from 0 before the step to 2 after
        // it.
        host.Step(1.0 / 60);
        EXPECT_EQ(ResourcesController::TotalSkinUnlocked(), 2);
        EXPECT_TRUE(ResourcesController::Hero->SkinsIsUnlocked().empty());
    }
    EXPECT_EQ(ResourcesController::Instance(), nullptr);
    // A later start leaves the dates as they were.
    vd::Clock::Advance(vd::TimeSpan::FromDays(3));
    // A new host over the same stored data plays the second start, three days later. The dates
    // must still be those of the first, which makes TotalDays 3, so the day of the first start
    // counts as 0.
    vd::GameHost host;
    vd::GameObject::Create("ResourcesController")->AddComponent<ResourcesController>();
    EXPECT_EQ(Data::Get(keys::DateTimeStart), Data::FormatDateTime(first));
    EXPECT_EQ(Data::Get(keys::DateTimeStartRescueParty), Data::FormatDateTime(first));
    EXPECT_EQ(Data::TotalDays(), 3);
}

TEST_F(ResourcesControllerTest, RescuePartyPositionsStayFixedWhenASkinIsMissing) {
    CatalogueCopy copy;
    nlohmann::json hero = copy.Read("hero_skins.json");
    // The loop variable must be a reference, or the changes would be made to copies of the skins
    // and never reach the written file.
    for (auto& skin : hero["SkinDatas"])
        if (skin["RescuePartyType"] == "Hero2") skin["RescuePartyType"] = "None";
    copy.Write("hero_skins.json", hero);
    ASSERT_EQ(ResourcesController::UseCatalogueFolder(copy.dir()).error(), "");
    // Rebuilds the list from the folder just put in use. With no skin of the Hero2 type left, slot
    // 2 holds null and Top100 stays at index 3, so readers of the list must expect null.
    ResourcesController::GetSkinRescueParty();
    ASSERT_EQ(ResourcesController::SkinRescuePartys.size(), 4u);
    EXPECT_NE(ResourcesController::SkinRescuePartys[1], nullptr);
    EXPECT_EQ(ResourcesController::SkinRescuePartys[2], nullptr);
    EXPECT_NE(ResourcesController::SkinRescuePartys[3], nullptr);
}

TEST_F(ResourcesControllerTest, ThanksgivingSkinsAreGatheredOnlyOnRequest) {
    EXPECT_TRUE(ResourcesController::SkinsTG.empty());
    ResourcesController::GetSkinsTG();
    ASSERT_FALSE(ResourcesController::SkinsTG.empty());
    // Writing i + 1 < size() avoids size() - 1, which would wrap round on an empty list. With 5
    // entries it checks 0 to 3 for Hero and leaves index 4 for the Top100 check below.
    for (size_t i = 0; i + 1 < ResourcesController::SkinsTG.size(); ++i)
        EXPECT_EQ(ResourcesController::SkinsTG[i]->TGType, TGType::Hero);
    EXPECT_EQ(ResourcesController::SkinsTG.back()->TGType, TGType::Top100);
}
