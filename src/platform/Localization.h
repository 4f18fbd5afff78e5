// Localised texts: one term table per language (assets/i18n/<code>.json, an
// object of term -> text), the language in force (kept in the player's
// preference store, so it survives restarts) and the look-up of a term with
// named parameters: "Level {VALUE}" with VALUE = 12 reads "Level 12". A term the
// current language lacks falls back to English; a term no table has is shown as
// the term's own name, and the log says so once per term.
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
    // Grows by one each time the language in force changes (labels refresh on a change).
    static int Revision();
    // The preference key under which the choice is stored.
    static constexpr const char* kLanguageKey = "LOCALIZATION_LANGUAGE";
};

}  // namespace vd
