// How a skin is obtained (SkinType) and its roles in the two seasonal events
// (RescuePartyType, TGType), with the names catalogue files use for them.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

// Defines three independent classifications of a skin and, for each, a table that pairs the names
// used in catalogue files with the enum values. SkinResources::Load hands these tables to
// CatalogueReader::Enum to turn text into a value, so a new enumerator also needs a row in its
// table before a catalogue can name it. Each table is a static inside an inline function: it is
// built on the first call and shared by all files that include this header.
enum class SkinType : int32_t {
    Coin = 0,
    Ads = 1,
    Daily = 2,
    Facebook = 3,
    Achievement = 4,
    Giftcode = 5,
    RescueParty = 6,
    TGLuckySpin = 7,
    ThanksGiving = 8,
    Noel = 9
};
// None is what a SkinData starts with; Top100 is the value HasNotiRescueParty leaves out, whatever
// the medal count.
enum class RescuePartyType : int32_t { None = 0, Hero = 1, Princess = 2, Top100 = 3, Hero2 = 4, Gold = 5 };
// Has no None value: a SkinData starts as Gold, so Gold alone does not show that a skin has a role
// in the event.
enum class TGType : int32_t { Gold = 0, Hero = 1, Top100 = 2 };

// The names are separate text, so renaming an enumerator does not change what the files must say.
// The views point at string literals, which live for the whole run.
inline const std::vector<std::pair<std::string_view, SkinType>>& SkinTypeNames() {
    static const std::vector<std::pair<std::string_view, SkinType>> names = {{"Coin", SkinType::Coin},
                                                                             {"Ads", SkinType::Ads},
                                                                             {"Daily", SkinType::Daily},
                                                                             {"Facebook", SkinType::Facebook},
                                                                             {"Achievement", SkinType::Achievement},
                                                                             {"Giftcode", SkinType::Giftcode},
                                                                             {"RescueParty", SkinType::RescueParty},
                                                                             {"TGLuckySpin", SkinType::TGLuckySpin},
                                                                             {"ThanksGiving", SkinType::ThanksGiving},
                                                                             {"Noel", SkinType::Noel}};
    return names;
}
inline const std::vector<std::pair<std::string_view, RescuePartyType>>& RescuePartyTypeNames() {
    static const std::vector<std::pair<std::string_view, RescuePartyType>> names = {
        {"None", RescuePartyType::None},     {"Hero", RescuePartyType::Hero},   {"Princess", RescuePartyType::Princess},
        {"Top100", RescuePartyType::Top100}, {"Hero2", RescuePartyType::Hero2}, {"Gold", RescuePartyType::Gold}};
    return names;
}
inline const std::vector<std::pair<std::string_view, TGType>>& TGTypeNames() {
    static const std::vector<std::pair<std::string_view, TGType>> names = {
        {"Gold", TGType::Gold}, {"Hero", TGType::Hero}, {"Top100", TGType::Top100}};
    return names;
}
