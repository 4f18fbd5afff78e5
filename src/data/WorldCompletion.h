// The achievement and daily-quest kinds that count the completion of each world
// (both enumerations use the same numbers for them).
#pragma once

#include "data/AchievementType.h"
#include "data/DailyQuestType.h"
#include "data/WorldType.h"

inline AchievementType CompletionAchievementOf(WorldType world) {
    switch (world) {
        case WorldType::Desert: return AchievementType::CompleteDesert;
        case WorldType::Earth: return AchievementType::CompleteEarth;
        case WorldType::Iceland: return AchievementType::CompleteIceland;
        case WorldType::Inferno: return AchievementType::CompleteInferno;
        case WorldType::Jade: return AchievementType::CompleteJade;
        case WorldType::Olympus: return AchievementType::CompleteOlympus;
    }
    return AchievementType::CompleteEarth;
}

inline DailyQuestType CompletionQuestOf(WorldType world) {
    return static_cast<DailyQuestType>(static_cast<int>(CompletionAchievementOf(world)));
}
