// The exact key strings of the player's stored values that are not a typed key
// of DataKeys.h: the prefixes of the keys named after an id, and the keys other
// classes keep through Data's generic accessors. Changing one loses that value
// for every existing player.
#pragma once

class Constants {
public:
    Constants() = delete;

    static constexpr const char* ACHIEVEMENT_NUMBER_CURRENT = "ACHIEVEMENT_NUMBER_CURRENT";
    static constexpr const char* DAILY_QUEST_NUMBER_CURRENT = "DAILY_QUEST_NUMBER_CURRENT";
    static constexpr const char* CACHE_LEVEL_INDEX = "CACHE_LEVEL_INDEX";
    static constexpr const char* DAILY_REWARD = "DAILY_REWARD";
    static constexpr const char* ONBOARDING = "Onboarding";

    // Keys written by other classes through the generic accessors of Data.
    static constexpr const char* LUCKY_SPIN_TIME_START = "LUCKY_SPIN_TIME_START";
    static constexpr const char* TOTAL_LETTER = "TOTAL_LETTER";
    static constexpr const char* TOTAL_LETTER_TEXT = "TOTAL_LETTER_TEXT";
    static constexpr const char* TOTAL_ITEM_CLAIMED = "TOTAL_ITEM_CLAIMED";
    static constexpr const char* IsClaimedGoldEventThanksGiving = "IsClaimedGoldEventThanksGiving";
};
