// What the game may ask about the device: its language and region (from the
// system locale) and a unique identifier that stays the same across runs and
// reinstalls of the game (derived from the machine identifier, never the raw
// value, or else generated once and kept in the data directory). Tests and
// testers can set each value.
#pragma once

#include <string>

namespace vd {

class DeviceInfo {
public:
    // Lower-case ISO 639-1 code of the system language, such as "en" or "zh" ("en" when unknown).
    static std::string Language();
    // Upper-case ISO 3166-1 alpha-2 code of the system region, such as "US" (empty when unknown).
    static std::string Region();
    // A stable identifier of this device for this game (32 hex digits).
    static std::string UniqueIdentifier();
    // True for every Chinese variant of the system language.
    static bool IsChineseLanguage();

    static void SetLanguage(const std::string& code);
    static void SetRegion(const std::string& code);
    static void SetUniqueIdentifier(const std::string& id);
    // Drops every value set by hand and reads the system again.
    static void ResetToSystem();
};

}  // namespace vd
