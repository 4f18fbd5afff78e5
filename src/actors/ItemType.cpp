/*
 * Converts item kinds to and from their names and sorts out which ones the hero holds or fights
 * with.
 */
#include "actors/ItemType.h"

#include <array>

namespace {
// The position in this table is the enum value, so a new kind must go in both at the same place.
constexpr std::array<const char*, 27> kNames = {
    "BrokenBrick", "Chest", "Sword",     "None", "Gem",      "Gloves", "Food", "Shield",     "Key",
    "Knife",       "Trap",  "HolyWater", "Bomb", "Bow",      "Axe",    "Lock", "SwordJapan", "Shuriken",
    "SwordBlood",  "Claws", "Ice",       "Fire", "Electric", "Poison", "Mace", "Bow2",       "Polllaxe"};
}

std::string ToString(ItemType type) {
    // A value outside the table, negative ones included, comes back as its number: 30 gives "30".
    // ParseItemType does not read such numbers back.
    const auto i = static_cast<size_t>(type);
    return i < kNames.size() ? kNames[i] : std::to_string(static_cast<int>(type));
}

std::optional<ItemType> ParseItemType(const std::string& name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i]) return static_cast<ItemType>(i);
    return std::nullopt;
}

bool IsArmedKind(ItemType t) {
    switch (t) {
        case ItemType::Sword:
        case ItemType::Knife:
        case ItemType::Axe:
        case ItemType::SwordJapan:
        case ItemType::Shuriken:
        case ItemType::SwordBlood:
        case ItemType::Ice:
        case ItemType::Fire:
        case ItemType::Electric:
        case ItemType::Poison:
        case ItemType::Mace:
        case ItemType::Bow2:
        case ItemType::Polllaxe: return true;
        default: return false;
    }
}

// Gloves are held but do not count as armed.
bool IsHeldKind(ItemType t) { return t == ItemType::Gloves || IsArmedKind(t); }
