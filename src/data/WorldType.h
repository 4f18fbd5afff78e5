// The worlds of the universe, stored as their integer value (keys::WorldCurrent).
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

// Saves hold these numbers, so a world keeps its number. A new one also needs a case in
// CompletionAchievementOf, which otherwise answers CompleteEarth.
enum class WorldType : int32_t { Desert = 0, Earth = 1, Iceland = 2, Inferno = 3, Jade = 4, Olympus = 5 };

// Built on the first call and shared by later ones.
inline const std::vector<std::pair<std::string_view, WorldType>>& WorldTypeNames() {
    static const std::vector<std::pair<std::string_view, WorldType>> names = {
        {"Desert", WorldType::Desert},   {"Earth", WorldType::Earth}, {"Iceland", WorldType::Iceland},
        {"Inferno", WorldType::Inferno}, {"Jade", WorldType::Jade},   {"Olympus", WorldType::Olympus}};
    return names;
}
