// The display name of a leaderboard account: the name the player chose and the
// two-letter code of the player's country, joined by "|" ("Ann|US"). Names
// travel inside that text and inside the backup records, whose fields are
// joined by "_", so a name may hold neither character, nor markup; the back-end
// refuses such names too. A country code read back from the back-end or from a
// record is trusted as a statistic name only when the country catalogue has it.
#pragma once

#include <string>

struct DisplayNameParts {
    std::string Name;
    std::string CountryCode;  // "" when the display name carries none
};

class DisplayName {
public:
    static constexpr int MinLength = 3;
    static constexpr int MaxLength = 20;

    static std::string Join(const std::string& name, const std::string& countryCode);
    // Splits at the first "|"; a text without one is a name with no country.
    static DisplayNameParts Split(const std::string& displayName);
    // The localisation term of what is wrong with a typed name, or "" when it may be sent.
    static std::string Problem(const std::string& name);
    // True when `code` is exactly the code of an entry of the country catalogue.
    static bool IsCatalogueCountry(const std::string& code);
};
