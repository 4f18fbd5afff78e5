#include "data/CountryResources.h"

#include <cctype>
#include <set>

#include "data/CatalogueReader.h"

CountryResources CountryResources::Load(const CatalogueReader& in) {
    CountryResources r;
    std::set<std::string> codes;
    in.Each("CountryDatas", [&](const CatalogueReader& c, int) {
        CountryData d;
        d.Name = c.String("Name");
        d.Code = c.String("Code");
        if (d.Code.size() != 2 || !std::isupper(static_cast<unsigned char>(d.Code[0])) ||
            !std::isupper(static_cast<unsigned char>(d.Code[1])))
            c.Fail("Code", "expected two upper-case letters, got \"" + d.Code + "\"");
        if (!codes.insert(d.Code).second) c.Fail("Code", "\"" + d.Code + "\" is listed twice");
        // Each country's flag is drawn as Country_<code> unless the catalogue names another picture.
        d.Sprite = c.String("Sprite", "Country_" + d.Code);
        r.CountryDatas.push_back(std::move(d));
    });
    if (!codes.count("US")) in.Fail("CountryDatas", "the list must hold \"US\" (the fall-back country)");
    return r;
}

// The code is upper-cased first, so "us" finds "US"; an empty code gets the fall-back. The pointer
// aims into CountryDatas and goes stale if that list is changed.
const CountryData* CountryResources::GetDataByCode(const std::string& countryCode) const {
    std::string upper;
    for (char c : countryCode) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const CountryData* us = nullptr;
    for (const CountryData& d : CountryDatas) {
        if (d.Code == upper) return &d;
        if (d.Code == "US") us = &d;
    }
    return us;
}
