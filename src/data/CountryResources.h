// Every country a player can pick for the leaderboards: its English name, its
// ISO 3166-1 alpha-2 code and its flag. Loaded from assets/catalogues/countries.json.
#pragma once

#include <string>
#include <vector>

class CatalogueReader;

struct CountryData {
    std::string Name;    // shown in the country list
    std::string Code;    // two upper-case letters, such as "US"
    std::string Sprite;  // the flag
};

class CountryResources {
public:
    std::vector<CountryData> CountryDatas;  // in list order

    static CountryResources Load(const CatalogueReader& in);
    // The entry for the code (any case); the "US" entry when the code is unknown.
    const CountryData* GetDataByCode(const std::string& countryCode) const;
};
