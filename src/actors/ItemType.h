// The kinds of room items; the value is what level files and templates store.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

enum class ItemType : int32_t {
    BrokenBrick = 0,
    Chest = 1,
    Sword = 2,
    None = 3,
    Gem = 4,
    Gloves = 5,
    Food = 6,
    Shield = 7,
    Key = 8,
    Knife = 9,
    Trap = 10,
    HolyWater = 11,
    Bomb = 12,
    Bow = 13,
    Axe = 14,
    Lock = 15,
    SwordJapan = 16,
    Shuriken = 17,
    SwordBlood = 18,
    Claws = 19,
    Ice = 20,
    Fire = 21,
    Electric = 22,
    Poison = 23,
    Mace = 24,
    Bow2 = 25,
    Polllaxe = 26,
};

std::string ToString(ItemType type);
std::optional<ItemType> ParseItemType(const std::string& name);
// The kinds the hero holds after using them (they choose its attack).
bool IsHeldKind(ItemType type);
// The held kinds that count as armed (they choose the run and opening poses).
bool IsArmedKind(ItemType type);
