// The enumerations shared by the level, its towers and its actors: what kind
// of thing a unit is, whether it still takes part, the level's win condition
// and the game scene's state. Values are fixed (levels and saves name them).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

enum class EUnitType : int32_t { Hero = 0, Enemy = 1, Item = 2, Gem = 3, Princess = 4 };

// Invalid marks an actor or item that no longer takes part (dead, collected, used).
enum class EUnitState : int32_t { Normal = 0, Invalid = 1 };

enum class ELevelCondition : int32_t {
    KillAll = 0,
    CollectChest = 1,
    SavePrincess = 2,
    CollectGold = 3,
    KillDemon = 4,
    KillDragon = 5,
    KillGhost = 6,
    KillWolf = 7,
    KillBear = 8,
    KillBone = 9,
    KillYeti = 10,
    KillPoliceStick = 11,
    KillSpider = 12,
    KillDragonGold = 13,
    KillFire = 14,
};

enum class EGameState : int32_t { None = 0, Playing = 1, Win = 2, Lose = 3 };

// The enumeration name of a condition ("KillAll"), and back.
std::string ToString(ELevelCondition condition);
std::optional<ELevelCondition> ParseLevelCondition(const std::string& name);
// The conditions won by killing every enemy (KillAll and KillDemon to KillFire).
bool IsWinCondition(ELevelCondition condition);
