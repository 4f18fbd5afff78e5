// Localised texts: one term table per language (assets/i18n/<code>.json, an
// object of term -> text), the language in force (kept in the player's
// preference store, so it survives restarts) and the look-up of a term with
// named parameters: "Level {VALUE}" with VALUE = 12 reads "Level 12". A term the
// current language lacks falls back to English; a term no table has is shown as
// the term's own name, and the log says so once per term.
//
// A counted text is an object of plural forms instead of one text, keyed by the
// plural categories of the language ("one", "other", and "zero", "two", "few"
// or "many" where a language has them): {"one": "Open {VALUE} chest", "other":
// "Open {VALUE} chests"}. The VALUE parameter picks the form by the language's
// rule (English and German: one for 1; French: one for 0 and 1); a form the
// table leaves out reads as "other".
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/Result.h"

namespace vd {

class Localization {
public:
    using Parameters = std::map<std::string, std::string>;

    // Loads every table of `folder` (assets/i18n when empty), replacing those loaded before.
    // Fails with a message naming the file (and the term) of a bad table; good tables still load.
    static Status LoadTables(const std::string& folder = {});
    // Codes of the loaded languages, in alphabetical order.
    static std::vector<std::string> Languages();
    static bool HasLanguage(const std::string& code);
    // The language in force: the stored choice, else the device's language when a table
    // exists for it, else English.
    static std::string CurrentLanguage();
    // Puts a loaded language in force and stores the choice; false for an unknown code.
    static bool SetCurrentLanguage(const std::string& code);
    // The language's own name from its table (term "LanguageName"), else its code.
    static std::string LanguageName(const std::string& code);

    static bool HasTerm(const std::string& term);
    // The term's text in the language in force, with every "{NAME}" replaced by its parameter.
    static std::string GetTerm(const std::string& term, const Parameters& parameters = {});
    // The plural category of the count `n` in the language: "one", "many" or "other".
    static std::string PluralCategory(const std::string& language, long long n);
    // The categories a table of the language must give for every counted text.
    static std::vector<std::string> RequiredPluralForms(const std::string& language);
    // Grows by one each time the language in force changes (labels refresh on a change).
    static int Revision();
    // The preference key under which the choice is stored.
    static constexpr const char* kLanguageKey = "LOCALIZATION_LANGUAGE";
};

}  // namespace vd
