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
// One term's text, or its plural forms by category (then `text` is the "other" form).
struct Entry {
    std::string text;
    std::map<std::string, std::string> forms;
};
struct State {
    std::map<std::string, std::map<std::string, Entry>> tables;  // language -> term -> text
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

const Entry* Find(const std::string& language, const std::string& term) {
    auto t = S().tables.find(language);
    if (t == S().tables.end()) return nullptr;
    auto it = t->second.find(term);
    return it == t->second.end() ? nullptr : &it->second;
}

bool KnownCategory(const std::string& c) {
    return c == "zero" || c == "one" || c == "two" || c == "few" || c == "many" || c == "other";
}

// The count a text is about: its VALUE parameter when that is a whole number.
bool CountOf(const Localization::Parameters& parameters, long long& n) {
    auto it = parameters.find("VALUE");
    if (it == parameters.end()) return false;
    std::string digits = it->second;
    digits.erase(std::remove(digits.begin(), digits.end(), ','), digits.end());  // "1,000"
    if (!digits.empty() && digits.front() == '+') digits.erase(0, 1);
    if (digits.empty()) return false;
    size_t used = 0;
    try {
        n = std::stoll(digits, &used);
    } catch (const std::exception&) {
        return false;
    }
    return used == digits.size();
}

const std::string& TextFor(const Entry& e, const std::string& language, const Localization::Parameters& parameters) {
    long long n = 0;
    if (e.forms.empty() || !CountOf(parameters, n)) return e.text;
    auto it = e.forms.find(Localization::PluralCategory(language, n));
    return it == e.forms.end() ? e.text : it->second;
}
}  // namespace

Status Localization::LoadTables(const std::string& folderIn) {
    const std::string folder = folderIn.empty() ? Paths::Asset("i18n") : folderIn;
    State& s = S();
    s.tables.clear();
    s.reportedMissing.clear();
    s.loaded = true;
    ++s.revision;
    // The first fault found; the tables after it still load.
    std::string firstError;
    std::error_code ec;
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.path().extension() == ".json") files.push_back(e.path());
    if (ec) return Fail("cannot read the folder " + folder + ": " + ec.message());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        auto fail = [&](const std::string& what) {
            if (firstError.empty()) firstError = file.string() + ": " + what;
        };
        std::ifstream in(file);
        std::stringstream text;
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
        // "en.json" and "en.meta.json" both hold English: a language's terms may be
        // split into one file per part of the game, so that each part keeps its own.
        const std::string stem = file.stem().string();
        const std::string language = stem.substr(0, stem.find('.'));
        std::map<std::string, Entry> table;
        bool good = true;
        for (auto it = j.begin(); it != j.end() && good; ++it) {
            Entry entry;
            if (it.value().is_string()) {
                entry.text = it.value().get<std::string>();
            } else if (it.value().is_object()) {
                for (auto form = it.value().begin(); form != it.value().end(); ++form) {
                    if (!KnownCategory(form.key()) || !form.value().is_string()) {
                        fail(it.key() + ": \"" + form.key() +
                             "\" is not a plural form (zero, one, two, few, many or other) with a text");
                        good = false;
                        break;
                    }
                    entry.forms[form.key()] = form.value().get<std::string>();
                }
                for (const std::string& needed : Localization::RequiredPluralForms(language))
                    if (good && !entry.forms.count(needed)) {
                        fail(it.key() + ": the plural form \"" + needed + "\" is missing");
                        good = false;
                    }
                if (good) entry.text = entry.forms["other"];
            } else {
                fail(it.key() + ": expected a text or an object of plural forms");
                good = false;
            }
            table[it.key()] = std::move(entry);
        }
        if (good) {
            auto& merged = s.tables[language];
            for (auto& [term, text] : table) {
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
    if (const Entry* name = Find(code, "LanguageName")) return name->text;
    return code;
}

bool Localization::HasTerm(const std::string& term) {
    EnsureLoaded();
    return Find(CurrentLanguage(), term) || Find("en", term);
}

std::string Localization::GetTerm(const std::string& term, const Parameters& parameters) {
    EnsureLoaded();
    std::string language = CurrentLanguage();
    const Entry* entry = Find(language, term);
    if (!entry) entry = Find(language = "en", term);
    if (!entry) {
        if (S().reportedMissing.insert(term).second) Log::Warn("Localization: no text for the term \"" + term + "\"");
        return Substitute(term, parameters);
    }
    // A text found in English counts by English rules.
    return Substitute(TextFor(*entry, language, parameters), parameters);
}

std::string Localization::PluralCategory(const std::string& language, long long n) {
    const long long a = n < 0 ? -n : n;
    if (language == "fr") {
        if (a == 0 || a == 1) return "one";
        // "1 000 000 de pièces": whole millions take their own form where a table gives one.
        if (a % 1000000 == 0) return "many";
        return "other";
    }
    // English, German and the languages with the same rule.
    return a == 1 ? "one" : "other";
}

std::vector<std::string> Localization::RequiredPluralForms(const std::string&) { return {"one", "other"}; }

int Localization::Revision() { return S().revision; }

}  // namespace vd
