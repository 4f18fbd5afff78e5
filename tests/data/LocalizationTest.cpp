#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "DataFixture.h"
#include "data/AchievementType.h"
#include "data/DailyQuestType.h"
#include "data/QuestResources.h"
#include "platform/GameHost.h"
#include "platform/GameObject.h"
#include "platform/Localization.h"
#include "platform/LocalizationLabel.h"
#include "platform/LocalizationLanguageSetter.h"
#include "platform/Log.h"
#include "platform/Text.h"

namespace fs = std::filesystem;

// Adds a folder with two small tables to the fresh install. OnlyEn is absent from the French one,
// so that falling back to English can be tested.
class LocalizationTest : public FreshInstall {
protected:
    void SetUp() override {
        FreshInstall::SetUp();
        // mkdtemp writes the final name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/valdrune-i18n-XXXXXX";
        dir = mkdtemp(pattern);
        std::ofstream(dir + "/en.json")
            << R"({"LanguageName":"English","Hello":"Hello {NAME}, level {VALUE}","OnlyEn":"English only"})";
        std::ofstream(dir + "/fr.json") << R"({"LanguageName":"Français","Hello":"Bonjour {NAME}, niveau {VALUE}"})";
        ASSERT_TRUE(vd::Localization::LoadTables(dir).ok());
    }
    void TearDown() override {
        // The tables would outlive this test, so the default ones are loaded again once the folder
        // is gone.
        fs::remove_all(dir);
        (void)vd::Localization::LoadTables();
        FreshInstall::TearDown();
    }
    std::string dir;
};

// A device language without a table gives English. Parameters are filled in by name, so a
// translation may place them in any order.
TEST_F(LocalizationTest, TermsWithNamedParametersInTheLanguageInForce) {
    vd::DeviceInfo::SetLanguage("de");  // no table: English
    EXPECT_EQ(vd::Localization::CurrentLanguage(), "en");
    EXPECT_EQ(vd::Localization::GetTerm("Hello", {{"NAME", "Ada"}, {"VALUE", "12"}}), "Hello Ada, level 12");
    EXPECT_TRUE(vd::Localization::SetCurrentLanguage("fr"));
    EXPECT_EQ(vd::Localization::GetTerm("Hello", {{"NAME", "Ada"}, {"VALUE", "12"}}), "Bonjour Ada, niveau 12");
    EXPECT_EQ(vd::Localization::GetTerm("OnlyEn"), "English only");  // falls back to English
    EXPECT_EQ(vd::Localization::LanguageName("fr"), "Français");
    // A refused language leaves the one in force untouched.
    EXPECT_FALSE(vd::Localization::SetCurrentLanguage("xx"));
    EXPECT_EQ(vd::Localization::CurrentLanguage(), "fr");
}

// The order of choice is the stored language, then the device's. After en is stored, the device
// still says fr and no longer counts.
TEST_F(LocalizationTest, TheChoiceIsStoredAndTheDeviceLanguageIsTheFirstGuess) {
    vd::DeviceInfo::SetLanguage("fr");
    EXPECT_EQ(vd::Localization::CurrentLanguage(), "fr");
    vd::Localization::SetCurrentLanguage("en");
    EXPECT_EQ(vd::PreferenceStore::Current().GetString(vd::Localization::kLanguageKey, ""), "en");
    EXPECT_EQ(vd::Localization::CurrentLanguage(), "en");
}

// A missing term returns its own name, which makes it visible on screen. It is looked up twice
// here, and a single log line may mention it, so that a label asking repeatedly does not flood the
// log.
TEST_F(LocalizationTest, AMissingTermShowsItsNameAndIsLoggedOnce) {
    vd::Log::StartCapture();
    EXPECT_EQ(vd::Localization::GetTerm("NoSuch_txtTerm"), "NoSuch_txtTerm");
    EXPECT_EQ(vd::Localization::GetTerm("NoSuch_txtTerm"), "NoSuch_txtTerm");
    const auto lines = vd::Log::StopCapture();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("NoSuch_txtTerm") != std::string::npos; }),
              1);
}

// One bad table fails the load with its file, term and reason, yet the good tables stay usable: en
// is there and es is not.
TEST_F(LocalizationTest, ABadTableIsNamed) {
    std::ofstream(dir + "/es.json") << R"({"Hello": 5})";
    const vd::Status loaded = vd::Localization::LoadTables(dir);
    ASSERT_FALSE(loaded);
    EXPECT_NE(loaded.error().find("es.json: Hello: expected a text"), std::string::npos) << loaded.error();
    EXPECT_TRUE(vd::Localization::HasLanguage("en"));
    EXPECT_FALSE(vd::Localization::HasLanguage("es"));
}

TEST_F(LocalizationTest, LabelsFollowTheLanguage) {
    vd::GameHost host;
    vd::GameObject* object = vd::GameObject::Create("label");
    auto* text = object->AddComponent<vd::Text>();
    auto* label = object->AddComponent<vd::LocalizationLabel>();
    label->SetTerm("Hello");
    label->SetParameter("NAME", "Ada");
    label->SetParameter("VALUE", "3");
    // The text is already right without a step of the host, so setting a term or parameter updates
    // the label at once. A change of language, by contrast, is checked after the next step.
    EXPECT_EQ(text->text, "Hello Ada, level 3");
    vd::Localization::SetCurrentLanguage("fr");
    host.Step(1.0 / 60);
    EXPECT_EQ(text->text, "Bonjour Ada, niveau 3");
}

// Apply reports whether the language could be put in force. The failed attempt with xx must leave
// fr current.
TEST_F(LocalizationTest, LanguageChoicesApplyTheirLanguage) {
    vd::GameHost host;
    auto* fr = vd::GameObject::Create("fr")->AddComponent<vd::LocalizationLanguageSetter>();
    fr->language = "fr";
    auto* xx = vd::GameObject::Create("xx")->AddComponent<vd::LocalizationLanguageSetter>();
    xx->language = "xx";
    EXPECT_FALSE(fr->IsCurrent());
    EXPECT_TRUE(fr->Apply());
    EXPECT_TRUE(fr->IsCurrent());
    EXPECT_EQ(fr->DisplayName(), "Français");
    EXPECT_FALSE(xx->Apply());
    EXPECT_TRUE(fr->IsCurrent());
}

// The game builds these term names at run time from enum and catalogue names, so a missing one
// would not show up when compiling. A new condition, quest type, achievement type or library entry
// therefore needs its English term.
TEST(EnglishTable, HasEveryTermTheGameBuilds) {
    // Choosing a language stores it, and this test does not use the fixture, so it installs an
    // empty store of its own.
    vd::PreferenceStore::Install(std::make_unique<vd::PreferenceStoreMemory>());
    ASSERT_TRUE(vd::Localization::LoadTables().ok());
    std::vector<std::string> terms;
    for (const auto& name : QuestResources::ConditionNames())
        terms.push_back("QuestInGame_txt" + std::string(name) + "Type");
    for (const auto& [name, v] : DailyQuestTypeNames())
        terms.push_back("DailyQuestItem_txt" + std::string(name) + "Type");
    for (const auto& [name, v] : AchievementTypeNames())
        terms.push_back("AchieveItem_txt" + std::string(name) + "Type");
    auto read = ResourcesController::ReadCatalogues(vd::Paths::Asset("catalogues"));
    ASSERT_TRUE(read) << read.error();
    const auto& set = *read;
    for (const LibraryData& m : set->library.LibraryDatas) terms.push_back("LibraryPopup_txt" + m.Name + "Description");
    // The space before the last word is part of the term's name.
    terms.push_back("LeaderBoard_txtWorldRank rank");
    terms.push_back("LeaderBoard_txtCountryRank");
    vd::Localization::SetCurrentLanguage("en");
    for (const std::string& term : terms) EXPECT_TRUE(vd::Localization::HasTerm(term)) << term;
}

TEST(EnglishTable, OtherTablesUseTheSameParametersAsEnglish) {
    namespace fs = std::filesystem;
    auto read = [](const fs::path& file) { return nlohmann::json::parse(std::ifstream(file)); };
    const auto en = read(vd::Paths::Asset("i18n/en.json"));
    auto params = [](const std::string& text) {
        std::set<std::string> out;
        for (size_t at = text.find('{'); at != std::string::npos; at = text.find('{', at + 1))
            out.insert(text.substr(at, text.find('}', at) - at + 1));
        return out;
    };
    for (const auto& entry : fs::directory_iterator(vd::Paths::Asset("i18n"))) {
        const auto table = read(entry.path());
        for (auto it = en.begin(); it != en.end(); ++it) {
            // A term a table lacks is shown in English.
            if (!table.contains(it.key())) continue;
            // A counted text is compared by its "other" form.
            auto text = [](const nlohmann::json& v) { return (v.is_object() ? v["other"] : v).get<std::string>(); };
            EXPECT_EQ(params(text(table[it.key()])), params(text(it.value()))) << entry.path() << " " << it.key();
        }
    }
}

// The language is the part of the file name before the first dot, so fr.meta.json adds to fr and
// does not create a language called fr.meta.
TEST_F(LocalizationTest, ALanguageMaySpreadOverPartFilesButGivesEachTermOnce) {
    std::ofstream(dir + "/fr.meta.json") << R"({"Castle":"Château"})";
    ASSERT_TRUE(vd::Localization::LoadTables(dir).ok());
    vd::Localization::SetCurrentLanguage("fr");
    EXPECT_EQ(vd::Localization::GetTerm("Castle"), "Château");
    EXPECT_EQ(vd::Localization::GetTerm("Hello", {{"NAME", "Ada"}, {"VALUE", "1"}}), "Bonjour Ada, niveau 1");
    EXPECT_FALSE(vd::Localization::HasLanguage("fr.meta"));

    // Castle now stands in two French files, which is refused instead of letting one win silently.
    // The message names fr.meta.json although fr.daily.json was written last, which fits files
    // being taken in order of name, daily before meta.
    std::ofstream(dir + "/fr.daily.json") << R"({"Castle":"Donjon"})";
    const vd::Status loaded = vd::Localization::LoadTables(dir);
    ASSERT_FALSE(loaded);
    EXPECT_NE(loaded.error().find("fr.meta.json: Castle: already given by another fr file"), std::string::npos)
        << loaded.error();
}

// Counted texts in the shipped tables take the form their language's rule picks.
class PluralForms : public FreshInstall {};

TEST_F(PluralForms, CountedTextsReadRightForZeroOneTwoAndFiveInEveryLanguage) {
    ASSERT_TRUE(vd::Localization::LoadTables().ok());
    struct Case {
        const char* language;
        const char* term;
        std::vector<std::string> for0125;
    };
    const Case cases[] = {
        {"en", "DailyQuestItem_txtLogIntoTheGameType", {"Play 0 times", "Play 1 time", "Play 2 times", "Play 5 times"}},
        {"en",
         "AchieveItem_txtDemonEnemyType",
         {"Defeat 0 demons", "Defeat 1 demon", "Defeat 2 demons", "Defeat 5 demons"}},
        {"de",
         "AchieveItem_txtBuySkinType",
         {"Besitze 0 neue Outfits", "Besitze 1 neues Outfit", "Besitze 2 neue Outfits", "Besitze 5 neue Outfits"}},
        {"de", "Event_txtCoins", {"0 Münzen", "1 Münze", "2 Münzen", "5 Münzen"}},
        // French counts 0 with 1.
        {"fr",
         "DailyQuestItem_txtChestType",
         {"Ouvrir 0 coffre", "Ouvrir 1 coffre", "Ouvrir 2 coffres", "Ouvrir 5 coffres"}},
        {"fr", "Event_txtTurkeyTarget", {"0 dinde", "1 dinde", "2 dindes", "5 dindes"}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(vd::Localization::SetCurrentLanguage(c.language));
        const int counts[] = {0, 1, 2, 5};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(vd::Localization::GetTerm(c.term, {{"VALUE", std::to_string(counts[i])}}), c.for0125[i])
                << c.language << " " << c.term;
    }
    // Written with a thousands separator, a count is still a count.
    ASSERT_TRUE(vd::Localization::SetCurrentLanguage("en"));
    EXPECT_EQ(vd::Localization::GetTerm("Event_txtCoins", {{"VALUE", "10,000"}}), "10,000 coins");
    EXPECT_EQ(vd::Localization::GetTerm("Event_txtCoins", {{"VALUE", "many"}}), "many coins");
}

TEST_F(PluralForms, TheRuleOfEachLanguage) {
    struct Case {
        const char* language;
        long long n;
        const char* category;
    };
    for (const Case c : {Case{"en", 0, "other"}, Case{"en", 1, "one"}, Case{"en", 2, "other"}, Case{"de", 1, "one"},
                         Case{"de", 0, "other"}, Case{"fr", 0, "one"}, Case{"fr", 1, "one"}, Case{"fr", 2, "other"},
                         Case{"fr", 1000000, "many"}, Case{"en", -1, "one"}})
        EXPECT_EQ(vd::Localization::PluralCategory(c.language, c.n), c.category) << c.language << " " << c.n;
}

TEST_F(LocalizationTest, ABadTableOfPluralFormsIsNamedWithItsTermAndAFormTheTableLacksReadsAsOther) {
    struct Case {
        const char* table;
        const char* error;
    };
    for (const Case c : {Case{R"({"Coins":{"other":"{VALUE} coins"}})", "Coins: the plural form \"one\" is missing"},
                         Case{R"({"Coins":{"one":"a coin","plenty":"coins","other":"{VALUE} coins"}})",
                              "Coins: \"plenty\" is not a plural form"},
                         Case{R"({"Coins":{"one":1,"other":"{VALUE} coins"}})", "Coins: \"one\" is not a plural form"},
                         Case{R"({"Coins":7})", "Coins: expected a text or an object of plural forms"}}) {
        std::ofstream(dir + "/en.json") << c.table;
        const vd::Status loaded = vd::Localization::LoadTables(dir);
        ASSERT_FALSE(loaded.ok()) << c.table;
        EXPECT_NE(loaded.error().find("en.json: "), std::string::npos) << loaded.error();
        EXPECT_NE(loaded.error().find(c.error), std::string::npos) << loaded.error();
    }
    // French without its "many" form: a million coins read as "other".
    std::ofstream(dir + "/en.json") << R"({"Coins":{"one":"{VALUE} coin","other":"{VALUE} coins"}})";
    std::ofstream(dir + "/fr.json") << R"({"Coins":{"one":"{VALUE} pièce","other":"{VALUE} pièces"}})";
    ASSERT_TRUE(vd::Localization::LoadTables(dir).ok());
    ASSERT_TRUE(vd::Localization::SetCurrentLanguage("fr"));
    EXPECT_EQ(vd::Localization::GetTerm("Coins", {{"VALUE", "1000000"}}), "1000000 pièces");
}
