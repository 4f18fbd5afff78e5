#include "online/LeaderboardData.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "data/ResourcesController.h"
#include "online/DisplayName.h"

namespace {
std::string Text(const nlohmann::json& j, const char* key) {
    return j.is_object() && j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : std::string{};
}
// A whole number of the answer, held one short of the 32-bit limits so that a row shown from 1
// (a position, a level) cannot overflow; 0 when it is missing or not a whole number.
int Int(const nlohmann::json& j, const char* key) {
    if (!j.is_object() || !j.contains(key) || !j[key].is_number_integer()) return 0;
    const nlohmann::json& n = j[key];
    if (n.is_number_unsigned() && n.get<uint64_t>() > static_cast<uint64_t>(INT_MAX)) return INT_MAX - 1;
    return static_cast<int>(std::clamp<int64_t>(n.get<int64_t>(), INT_MIN + 1, INT_MAX - 1));
}
}  // namespace

bool LeaderboardUserInfo::FromEntry(const nlohmann::json& entry, LeaderboardUserInfo& row) {
    const std::string displayName = Text(entry, "DisplayName");
    // Leaves before the row is touched, so the caller's row keeps its content.
    if (displayName.empty() || displayName.find('|') == std::string::npos) return false;
    const DisplayNameParts parts = DisplayName::Split(displayName);
    row = LeaderboardUserInfo{};
    row.Name = parts.Name;
    row.CountryCode = parts.CountryCode;
    if (ResourcesController::Country)
        if (const CountryData* country = ResourcesController::Country->GetDataByCode(parts.CountryCode))
            row.Sprite = country->Sprite.empty() ? country->Code : country->Sprite;
    row.PlayerId = Text(entry.contains("Profile") ? entry["Profile"] : nlohmann::json{}, "PlayerId");
    // Falls back to the entry's own id when the profile gives none.
    if (row.PlayerId.empty()) row.PlayerId = Text(entry, "PlayFabId");
    row.Stat = Int(entry, "StatValue") + 1;
    // Position 0 becomes rank 1; a missing position also reads as 1.
    row.Index = Int(entry, "Position") + 1;
    return true;
}

void LeaderboardData::Clear() {
    UserInfoCurrent = LeaderboardUserInfo{};
    IsWorldTab = true;
    UserInfos.clear();
}
