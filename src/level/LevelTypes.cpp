/*
 * Converts win conditions to and from names through one table indexed by enumerator value, and
 * separates the kill conditions from the collecting and rescuing ones.
 */
#include "level/LevelTypes.h"

#include <array>

namespace {
// The order must follow the enumerator values, because the index is the value: "KillGhost" sits at
// index 6.
constexpr std::array<const char*, 15> kConditionNames = {
    "KillAll",    "CollectChest",    "SavePrincess", "CollectGold",    "KillDemon",
    "KillDragon", "KillGhost",       "KillWolf",     "KillBear",       "KillBone",
    "KillYeti",   "KillPoliceStick", "KillSpider",   "KillDragonGold", "KillFire"};
}

// A value outside the table is written as its number, so 20 gives "20"; a negative value becomes a
// huge index and takes the same path.
std::string ToString(ELevelCondition condition) {
    const auto i = static_cast<size_t>(condition);
    return i < kConditionNames.size() ? kConditionNames[i] : std::to_string(static_cast<int>(condition));
}

std::optional<ELevelCondition> ParseLevelCondition(const std::string& name) {
    for (size_t i = 0; i < kConditionNames.size(); ++i)
        if (name == kConditionNames[i]) return static_cast<ELevelCondition>(i);
    return std::nullopt;
}

bool IsWinCondition(ELevelCondition c) {
    return c == ELevelCondition::KillAll || (c >= ELevelCondition::KillDemon && c <= ELevelCondition::KillFire);
}
