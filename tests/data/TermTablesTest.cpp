// The term tables of every language against English: each language, over all
// its files (de.json, de.meta.json...), has every term English has, with the
// same {PARAMETERS}, and no term English lacks. Checked on the shipped tables,
// and on small fixtures to show that the check finds what it is for.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/Paths.h"

namespace fs = std::filesystem;

namespace {

using Table = std::map<std::string, std::string>;

// Collects the placeholders with their braces: "Level {VALUE}" gives the single entry "{VALUE}".
// Being a set, it ignores order and repeats, so a translation may move a parameter or use it
// twice.
std::set<std::string> Parameters(const std::string& text) {
    std::set<std::string> out;
    for (size_t at = text.find('{'); at != std::string::npos; at = text.find('{', at + 1)) {
        const size_t end = text.find('}', at);
        // Without a closing brace from here on, no later opening brace can have one either, so the
        // search ends.
        if (end == std::string::npos) break;
        out.insert(text.substr(at, end - at + 1));
    }
    return out;
}

// Every language's terms, merged over its files; a term given twice is a problem.
std::map<std::string, Table> ReadTables(const fs::path& folder, std::vector<std::string>& problems) {
    std::map<std::string, Table> languages;
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().extension() == ".json") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        const std::string name = file.filename().string();
        const std::string language = name.substr(0, name.find('.'));
        nlohmann::json json;
        try {
            json = nlohmann::json::parse(std::ifstream(file));
        } catch (const std::exception& e) {
            problems.push_back(name + ": not JSON (" + e.what() + ")");
            continue;
        }
        for (auto it = json.begin(); it != json.end(); ++it) {
            std::string text;
            if (it.value().is_object() && it.value().contains("other") && it.value()["other"].is_string()) {
                // A counted text: every plural form says the same things as its "other" form.
                text = it.value()["other"].get<std::string>();
                for (auto form = it.value().begin(); form != it.value().end(); ++form)
                    if (!form.value().is_string() || Parameters(form.value().get<std::string>()) != Parameters(text))
                        problems.push_back(name + ": " + it.key() + ": the form " + form.key() +
                                           " has other parameters than its other form");
            } else if (it.value().is_string()) {
                text = it.value().get<std::string>();
            } else {
                problems.push_back(name + ": " + it.key() + ": not a text");
                continue;
            }
            if (!languages[language].emplace(it.key(), text).second)
                problems.push_back(name + ": " + it.key() + ": given twice for " + language);
        }
    }
    return languages;
}

// What is wrong with the tables of `folder`, one line per fault.
std::vector<std::string> CheckTables(const fs::path& folder) {
    std::vector<std::string> problems;
    const auto languages = ReadTables(folder, problems);
    const auto en = languages.find("en");
    // English is the measure for the others, so without it there is nothing to compare.
    if (en == languages.end()) return {"no English table"};
    for (const auto& [language, table] : languages) {
        if (language == "en") continue;
        for (const auto& [term, text] : en->second) {
            const auto it = table.find(term);
            if (it == table.end()) problems.push_back(language + ": lacks " + term);
            else if (Parameters(it->second) != Parameters(text))
                problems.push_back(language + ": " + term + " has other parameters than English");
        }
        // The loop above starts from the English terms and cannot see extra ones, so this one goes
        // through the language's own terms.
        for (const auto& [term, text] : table)
            if (!en->second.count(term)) problems.push_back(language + ": " + term + " is not an English term");
    }
    return problems;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

}  // namespace

TEST(TermTables, EveryLanguageHasEveryEnglishTermWithItsParameters) {
    const auto problems = CheckTables(vd::Paths::Asset("i18n"));
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

TEST(TermTables, TheCheckFindsAMissingTermOtherParametersADoubleAndAStrayTerm) {
    // The process id keeps test runs at the same time out of each other's folder; one left over
    // under the same id is removed first.
    const fs::path dir = fs::temp_directory_path() / ("valdrune-terms-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "en.json") << R"({"Level":"Level {VALUE}","Play":"Play","Win":"Victory"})";
    std::ofstream(dir / "en.shell.json") << R"({"Skip":"Skip"})";
    std::ofstream(dir / "de.json") << R"({"Level":"Level {WERT}","Play":"Spielen","Extra":"x"})";
    // "Play" is already in de.json, which is the double, while "Skip" matches en.shell.json and
    // must raise nothing.
    std::ofstream(dir / "de.shell.json") << R"({"Skip":"Überspringen","Play":"Los"})";
    const auto problems = CheckTables(dir);
    // Sets make the comparison independent of the order of the reports, yet it stays exact: a
    // problem that is not listed fails as well as one that is lacking. {WERT} against {VALUE}
    // gives the parameter fault.
    const std::set<std::string> got(problems.begin(), problems.end());
    const std::set<std::string> want = {"de.shell.json: Play: given twice for de", "de: lacks Win",
                                        "de: Level has other parameters than English",
                                        "de: Extra is not an English term"};
    EXPECT_EQ(got, want) << Joined(problems);
    fs::remove_all(dir);
}
