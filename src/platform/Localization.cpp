/*
 * Keeps the term tables, the load flag, the terms already reported and the revision in one static
 * state, filled at the first look-up. LoadTables merges the folder's JSON files by language.
 * CurrentLanguage works out the language anew at each call from the preference store, the device
 * and English, and GetTerm looks in that language, then in English, then falls back to the term
 * itself. Labels compare Revision with the number they last saw to know when to redraw.
 */
#include "platform/Localization.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "platform/DeviceInfo.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/PreferenceStore.h"

namespace vd {
namespace fs = std::filesystem;
namespace {
struct State {
    std::map<std::string, std::map<std::string, std::string>> tables;  // language -> term -> text
    bool loaded = false;
    std::set<std::string> reportedMissing;
    int revision = 0;
};
State& S() {
    static State s;
    return s;
}

void EnsureLoaded() {
    if (S().loaded) return;
    if (Status loaded = Localization::LoadTables(); !loaded) Log::Warn("Localization: " + loaded.error());
}

std::string Substitute(std::string text, const Localization::Parameters& parameters) {
    for (const auto& [name, value] : parameters) {
        const std::string mark = "{" + name + "}";
        // The search goes on after the inserted value, so a value that holds its own mark, such as
        // VALUE = "{VALUE}", does not loop without end. Parameters are applied in name order, so a
        // mark for a later name inside a value is filled in too.
        for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
            text.replace(at, mark.size(), value);
    }
    return text;
}

// The pointer leads into the static tables, so it must not be kept across LoadTables, which clears
// them.
const std::string* Find(const std::string& language, const std::string& term) {
    auto t = S().tables.find(language);
    if (t == S().tables.end()) return nullptr;
    auto it = t->second.find(term);
    return it == t->second.end() ? nullptr : &it->second;
}
}  // namespace

Status Localization::LoadTables(const std::string& folderIn) {
    const std::string folder = folderIn.empty() ? Paths::Asset("i18n") : folderIn;
    State& s = S();
    s.tables.clear();
    s.reportedMissing.clear();
    // Set before anything is read, so after a failed load EnsureLoaded warns once and does not try
    // again at each look-up.
    s.loaded = true;
    // A reload may change any text, so labels have to redraw as they do after a change of
    // language.
    ++s.revision;
    // The first fault found; the tables after it still load.
    std::string firstError;
    std::error_code ec;
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.path().extension() == ".json") files.push_back(e.path());
    // With the error code, a folder that cannot be opened gives an empty loop instead of an
    // exception. The old tables are already gone at this point.
    if (ec) return Fail("cannot read the folder " + folder + ": " + ec.message());
    // Directory order is unspecified; sorting fixes which file wins a repeated term and which
    // fault is reported first.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        auto fail = [&](const std::string& what) {
            if (firstError.empty()) firstError = file.string() + ": " + what;
        };
        std::ifstream in(file);
        std::stringstream text;
        // A file that cannot be opened gives an empty text, which fails to parse below and is
        // reported there.
        text << in.rdbuf();
        nlohmann::json j;
        try {
            j = nlohmann::json::parse(text.str());
        } catch (const std::exception& e) {
            fail(std::string("not valid JSON: ") + e.what());
            continue;
        }
        if (!j.is_object()) {
            fail("expected an object of term to text");
            continue;
        }
        // Filled apart from the language's table, so a file with one bad entry adds none of its
        // terms.
        std::map<std::string, std::string> table;
        bool good = true;
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (!it.value().is_string()) {
                fail(it.key() + ": expected a text");
                good = false;
                break;
            }
            table[it.key()] = it.value().get<std::string>();
        }
        // "en.json" and "en.meta.json" both hold English: a language's terms may be
        // split into one file per part of the game, so that each part keeps its own.
        const std::string stem = file.stem().string();
        const std::string language = stem.substr(0, stem.find('.'));
        if (good) {
            auto& merged = s.tables[language];
            for (auto& [term, text] : table) {
                // A repeated term is reported as a fault, yet the later file's text still replaces
                // the earlier one.
                if (merged.count(term) && firstError.empty())
                    firstError = file.string() + ": " + term + ": already given by another " + language + " file";
                merged[term] = std::move(text);
            }
        }
    }
    if (s.tables.empty() && firstError.empty()) firstError = "no term table in " + folder;
    if (!firstError.empty()) return Fail(firstError);
    return Ok();
}

std::vector<std::string> Localization::Languages() {
    EnsureLoaded();
    std::vector<std::string> out;
    for (const auto& [code, table] : S().tables) out.push_back(code);
    return out;
}

bool Localization::HasLanguage(const std::string& code) {
    EnsureLoaded();
    return S().tables.count(code) > 0;
}

std::string Localization::CurrentLanguage() {
    EnsureLoaded();
    const std::string stored = PreferenceStore::Current().GetString(kLanguageKey, "");
    // A stored code without a loaded table is passed over but stays in the store.
    if (!stored.empty() && HasLanguage(stored)) return stored;
    const std::string device = DeviceInfo::Language();
    if (HasLanguage(device)) return device;
    return "en";
}

bool Localization::SetCurrentLanguage(const std::string& code) {
    if (!HasLanguage(code)) {
        Log::Warn("Localization: no term table for the language \"" + code + "\"");
        return false;
    }
    // Compared before the store is written, because CurrentLanguage reads that store.
    if (code != CurrentLanguage()) ++S().revision;
    // Written even when the language stays the same, which turns one taken from the device into a
    // stored choice.
    PreferenceStore::Current().SetString(kLanguageKey, code);
    return true;
}

std::string Localization::LanguageName(const std::string& code) {
    EnsureLoaded();
    // Looks only in the language's own table; falling back to English would give the name of
    // English.
    if (const std::string* name = Find(code, "LanguageName")) return *name;
    return code;
}

bool Localization::HasTerm(const std::string& term) {
    EnsureLoaded();
    return Find(CurrentLanguage(), term) || Find("en", term);
}

std::string Localization::GetTerm(const std::string& term, const Parameters& parameters) {
    EnsureLoaded();
    const std::string* text = Find(CurrentLanguage(), term);
    if (!text) text = Find("en", term);
    if (!text) {
        // The insert succeeds only for a new term, which limits the warning to once per term until
        // the next load.
        if (S().reportedMissing.insert(term).second) Log::Warn("Localization: no text for the term \"" + term + "\"");
        return Substitute(term, parameters);
    }
    return Substitute(*text, parameters);
}

int Localization::Revision() { return S().revision; }

}  // namespace vd
