/*
 * Checks the lookup of translated terms, the choice of language, and the components that show or
 * switch it. Most tests load small tables from a temporary folder, while the EnglishTable tests
 * check the game's own tables against the names and parameters the code uses. The loaded tables
 * belong to the whole process and the chosen language is kept in the preference store, so each
 * test has to bring both into a known state.
 */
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
    // Collects the placeholders of a text with their braces: "Hello {NAME}, level {VALUE}" gives
    // {NAME} and {VALUE}. Being a set, it ignores order and repeats, which may differ between
    // languages.
    auto params = [](const std::string& text) {
        std::set<std::string> out;
        for (size_t at = text.find('{'); at != std::string::npos; at = text.find('{', at + 1))
            out.insert(text.substr(at, text.find('}', at) - at + 1));
        return out;
    };
    // Part files are compared too, each for just the terms it contains.
    for (const auto& entry : fs::directory_iterator(vd::Paths::Asset("i18n"))) {
        const auto table = read(entry.path());
        for (auto it = en.begin(); it != en.end(); ++it) {
            // A term a table lacks is shown in English.
            if (!table.contains(it.key())) continue;
            EXPECT_EQ(params(table[it.key()].get<std::string>()), params(it.value().get<std::string>()))
                << entry.path() << " " << it.key();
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
