/*
 * Builds, splits and checks the text that carries a player's name together with a country code.
 * Join does no checking, so a name has to pass Problem first for Split to give back the same two
 * parts.
 */
#include "online/DisplayName.h"

#include "data/ResourcesController.h"

std::string DisplayName::Join(const std::string& name, const std::string& countryCode) {
    return name + "|" + countryCode;
}

DisplayNameParts DisplayName::Split(const std::string& displayName) {
    const size_t bar = displayName.find('|');
    if (bar == std::string::npos) return {displayName, ""};
    // Later bars stay in the code: "A|B|C" gives "A" and "B|C".
    return {displayName.substr(0, bar), displayName.substr(bar + 1)};
}

std::string DisplayName::Problem(const std::string& name) {
    if (name.empty()) return "Leaderboard_txtNameEmpty";
    // Length in characters, not bytes: UTF-8 continuation bytes do not count.
    int length = 0;
    for (unsigned char c : name) {
        // "Zoë" is four bytes but counts as three, just enough for MinLength.
        if ((c & 0xC0) != 0x80) ++length;
        if (c < 0x20 || c == 0x7F) return "Leaderboard_txtNameCharacters";
        if (c == '|' || c == '_' || c == '<' || c == '>' || c == '&' || c == '"' || c == '\\' || c == '[' || c == ']' ||
            c == '{' || c == '}')
            return "Leaderboard_txtNameCharacters";
    }
    // front() and back() need a non-empty string, which the first check ensures.
    if (name.front() == ' ' || name.back() == ' ') return "Leaderboard_txtNameCharacters";
    if (length < MinLength || length > MaxLength) return "Leaderboard_txtNameLength";
    return "";
}

bool DisplayName::IsCatalogueCountry(const std::string& code) {
    if (!ResourcesController::Country || code.empty()) return false;
    for (const CountryData& c : ResourcesController::Country->CountryDatas)
        if (c.Code == code) return true;
    return false;
}
