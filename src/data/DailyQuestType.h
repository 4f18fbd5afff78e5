// The kinds of daily quest, reported by game events anywhere in the program.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

// Numbers the quest kinds from 0 to 29 without a gap, so that ToString can use the number as a row
// of the name table. Catalogue files go the other way, from text to value, by searching the same
// table. The kind also decides how a report is counted in DailyQuestResources: the world
// completions, LogIntoTheGame and WatchVideoReward add directly, BuySkin takes the number of
// unlocked skins, and the rest are held back during the level. A new kind falls into that last
// group unless CheckNumber names it.
enum class DailyQuestType : int32_t {
    NormalEnemy = 0,
    WolfEnemy = 1,
    DemonEnemy = 2,
    GhostEnemy = 3,
    DragonEnemy = 4,
    BearEnemy = 5,
    Princess = 6,
    Chest = 7,
    LevelPassed = 8,
    LoginFacebook = 9,
    CompleteEarth = 10,
    CompleteDesert = 11,
    CompleteIceland = 12,
    CompleteInferno = 13,
    CompleteJade = 14,
    CompleteOlympus = 15,
    BuySkin = 16,
    GetShield = 17,
    GetFood = 18,
    GetSword = 19,
    GetGloves = 20,
    PushWall = 21,
    GetHolyWater = 22,
    DragonGold = 23,
    Fire = 24,
    PoliceStick = 25,
    Spider = 26,
    Yeti = 27,
    LogIntoTheGame = 28,
    WatchVideoReward = 29,
};

// A kind added as 30 needs this raised to 31 and a row at the end of the table. With the row
// alone, catalogues could use the kind but ToString would return an empty name.
inline constexpr int DailyQuestTypeCount = 30;

// The member names in value order (what catalogue files and localisation terms use).
inline const std::vector<std::pair<std::string_view, DailyQuestType>>& DailyQuestTypeNames() {
    // Built on the first call and kept until the program ends. The views point at string literals,
    // so a name from ToString stays valid too.
    static const std::vector<std::pair<std::string_view, DailyQuestType>> names = {
        {"NormalEnemy", DailyQuestType::NormalEnemy},
        {"WolfEnemy", DailyQuestType::WolfEnemy},
        {"DemonEnemy", DailyQuestType::DemonEnemy},
        {"GhostEnemy", DailyQuestType::GhostEnemy},
        {"DragonEnemy", DailyQuestType::DragonEnemy},
        {"BearEnemy", DailyQuestType::BearEnemy},
        {"Princess", DailyQuestType::Princess},
        {"Chest", DailyQuestType::Chest},
        {"LevelPassed", DailyQuestType::LevelPassed},
        {"LoginFacebook", DailyQuestType::LoginFacebook},
        {"CompleteEarth", DailyQuestType::CompleteEarth},
        {"CompleteDesert", DailyQuestType::CompleteDesert},
        {"CompleteIceland", DailyQuestType::CompleteIceland},
        {"CompleteInferno", DailyQuestType::CompleteInferno},
        {"CompleteJade", DailyQuestType::CompleteJade},
        {"CompleteOlympus", DailyQuestType::CompleteOlympus},
        {"BuySkin", DailyQuestType::BuySkin},
        {"GetShield", DailyQuestType::GetShield},
        {"GetFood", DailyQuestType::GetFood},
        {"GetSword", DailyQuestType::GetSword},
        {"GetGloves", DailyQuestType::GetGloves},
        {"PushWall", DailyQuestType::PushWall},
        {"GetHolyWater", DailyQuestType::GetHolyWater},
        {"DragonGold", DailyQuestType::DragonGold},
        {"Fire", DailyQuestType::Fire},
        {"PoliceStick", DailyQuestType::PoliceStick},
        {"Spider", DailyQuestType::Spider},
        {"Yeti", DailyQuestType::Yeti},
        {"LogIntoTheGame", DailyQuestType::LogIntoTheGame},
        {"WatchVideoReward", DailyQuestType::WatchVideoReward},
    };
    return names;
}
inline std::string_view ToString(DailyQuestType value) {
    const int i = static_cast<int>(value);
    // BuySkin is 16 here and reads row 16; in AchievementType it is 8, so the two tables are not
    // interchangeable.
    return i >= 0 && i < DailyQuestTypeCount ? DailyQuestTypeNames()[static_cast<size_t>(i)].first
                                             : std::string_view("");
}
