// The prefixes of the player's stored keys that are named after an id (the
// typed keys of DataKeys.h build them). Changing one loses those values for
// every existing player.
#pragma once

class Constants {
public:
    Constants() = delete;

    static constexpr const char* ACHIEVEMENT_NUMBER_CURRENT = "ACHIEVEMENT_NUMBER_CURRENT";
    static constexpr const char* DAILY_QUEST_NUMBER_CURRENT = "DAILY_QUEST_NUMBER_CURRENT";
    static constexpr const char* CACHE_LEVEL_INDEX = "CACHE_LEVEL_INDEX";
    static constexpr const char* DAILY_REWARD = "DAILY_REWARD";
    static constexpr const char* ONBOARDING = "Onboarding";
};
