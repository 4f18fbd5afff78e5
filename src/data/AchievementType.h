// The kinds of lifetime achievement; the world-completion kinds share their numbers with DailyQuestType.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

// Numbers the achievement kinds from 0 to 16 without a gap and turns them into names, because
// ToString uses the number as the row of the AchievementTypeNames table. A member's number, its
// row and AchievementTypeCount therefore have to change together. Besides the world kinds (10 to
// 15), 0 to 7 also match DailyQuestType, but 8, 9 and 16 mean other things there, so a plain cast
// between the enums is wrong for those.
enum class AchievementType : int32_t {
    NormalEnemy = 0,
    WolfEnemy = 1,
    DemonEnemy = 2,
    GhostEnemy = 3,
    DragonEnemy = 4,
    BearEnemy = 5,
    Princess = 6,
    Chest = 7,
    BuySkin = 8,
    PlayToLevel = 9,
    CompleteEarth = 10,
    CompleteDesert = 11,
    CompleteIceland = 12,
    CompleteInferno = 13,
    CompleteJade = 14,
    CompleteOlympus = 15,
    ClaimDailyReward = 16,
};

// One more than the last value. Raising it without adding a table row would let ToString index
// past the end of the list.
inline constexpr int AchievementTypeCount = 17;

// The member names in value order (what catalogue files and localisation terms use).
inline const std::vector<std::pair<std::string_view, AchievementType>>& AchievementTypeNames() {
    static const std::vector<std::pair<std::string_view, AchievementType>> names = {
        {"NormalEnemy", AchievementType::NormalEnemy},
        {"WolfEnemy", AchievementType::WolfEnemy},
        {"DemonEnemy", AchievementType::DemonEnemy},
        {"GhostEnemy", AchievementType::GhostEnemy},
        {"DragonEnemy", AchievementType::DragonEnemy},
        {"BearEnemy", AchievementType::BearEnemy},
        {"Princess", AchievementType::Princess},
        {"Chest", AchievementType::Chest},
        {"BuySkin", AchievementType::BuySkin},
        {"PlayToLevel", AchievementType::PlayToLevel},
        {"CompleteEarth", AchievementType::CompleteEarth},
        {"CompleteDesert", AchievementType::CompleteDesert},
        {"CompleteIceland", AchievementType::CompleteIceland},
        {"CompleteInferno", AchievementType::CompleteInferno},
        {"CompleteJade", AchievementType::CompleteJade},
        {"CompleteOlympus", AchievementType::CompleteOlympus},
        {"ClaimDailyReward", AchievementType::ClaimDailyReward},
    };
    return names;
}
inline std::string_view ToString(AchievementType value) {
    const int i = static_cast<int>(value);
    // CompleteDesert is 11 and so reads row 11; -1 or 17 gives an empty view.
    return i >= 0 && i < AchievementTypeCount ? AchievementTypeNames()[static_cast<size_t>(i)].first
                                              : std::string_view("");
}
