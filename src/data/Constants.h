// The exact key strings of the player's stored values (the preference store's
// keys). Changing one loses that value for every existing player.
#pragma once

class Constants {
public:
    Constants() = delete;

    static constexpr const char* PLAYER_ID = "PLAYER_ID";
    static constexpr const char* CURRENT_LEVEL = "CURRENT_LEVEL";
    static constexpr const char* MAX_LEVEL = "MAX_LEVEL";
    static constexpr const char* CURRENT_SKIN_HERO = "CURRENT_SKIN_HERO";
    static constexpr const char* CURRENT_SKIN_HERO_ID = "CURRENT_SKIN_HERO_Id";
    static constexpr const char* CURRENT_SKIN_PRINCESS = "CURRENT_SKIN_PRINCESS";
    static constexpr const char* SOUND_STATE = "SOUND_STATE";
    static constexpr const char* MUSIC_STATE = "MUSIC_STATE";
    static constexpr const char* VIBRATE_STATE = "VIBRATE_STATE";
    static constexpr const char* COUNT_PLAY_LEVEL = "COUNT_PLAY_LEVEL";
    static constexpr const char* COIN_TOTAL = "COIN_TOTAL";
    static constexpr const char* DATE_TIME_START = "DATE_TIME_START";
    static constexpr const char* DATE_TIME_START_RESCUE_PARTY = "DATE_TIME_START_RESCUE_PARTY";
    static constexpr const char* DAILY_REWARD_CURRENT = "DAILY_REWARD_CURRENT";
    static constexpr const char* DAILY_REWARD_EVENT_CURRENT_VALENTINE_2022 =
        "DAILY_REWARD_EVENT_CURRENT_VALENTINE_2022";
    static constexpr const char* LAST_TIME_CLAIM_DAILY_EVENT_VALENTINE_2022 =
        "LAST_TIME_CLAIM_DAILY_EVENT_VALENTINE_2022";
    static constexpr const char* PERCENT_PROGRESS_GIFT = "PERCENT_PROGRESS_GIFT";
    static constexpr const char* WORLD_CURRENT = "WORLD_CURRENT";
    static constexpr const char* JOIN_FB_PROGRESS = "JOIN_FB_PROGRESS";
    static constexpr const char* ACHIEVEMENT_NUMBER_CURRENT = "ACHIEVEMENT_NUMBER_CURRENT";
    static constexpr const char* DAILY_QUEST_NUMBER_CURRENT = "DAILY_QUEST_NUMBER_CURRENT";
    static constexpr const char* DONT_SHOW_UPDATE_AGAIN = "DONT_SHOW_UPDATE_AGAIN";
    static constexpr const char* BUILD_FIRST_KINGDOM_ITEM = "BUILD_FIRST_KINGDOM_ITEM";
    static constexpr const char* CLAIM_FIRST_DAILY_QUEST = "CLAIM_FIRST_DAILY_QUEST";
    static constexpr const char* PLAY_LEVEL_1 = "play_level_1";
    static constexpr const char* PLAY_LEVEL_2 = "play_level_2";
    static constexpr const char* PLAY_LEVEL_3 = "play_level_3";
    static constexpr const char* PLAY_LEVEL_4 = "play_level_4";
    static constexpr const char* PLAY_LEVEL_5 = "play_level_5";
    static constexpr const char* PLAY_LEVEL_6 = "play_level_6";
    static constexpr const char* PLAY_LEVEL_7 = "play_level_7";
    static constexpr const char* PLAY_LEVEL_8 = "play_level_8";
    static constexpr const char* PLAY_LEVEL_9 = "play_level_9";
    static constexpr const char* PLAY_LEVEL_10 = "play_level_10";
    static constexpr const char* PLAY_LEVEL_15 = "play_level_15";
    static constexpr const char* PLAY_LEVEL_20 = "play_level_20";
    static constexpr const char* FIRST_TIME_VISIT_CASTLE = "first_time_visit_castle";
    static constexpr const char* TOTAL_GOLD_MEDAL = "TOTAL_GOLD_MEDAL";
    static constexpr const char* DATA_VERSION = "DATA_VERSION";
    static constexpr const char* CUSTOM_ID = "CUSTOM_ID";
    static constexpr const char* CLICKED_TOP_100_BUTTON = "CLICKED_TOP_100_BUTTON";
    static constexpr const char* FIRST_OPEN_LANGUAGE = "FIRST_OPEN_LANGUAGE";
    static constexpr const char* FIRST_OPEN_RESCUE_PARTY_IN_HOME = "FIRST_OPEN_RESCUE_PARTY_IN_HOME";
    static constexpr const char* FIRST_OPEN_RESCUE_PARTY_IN_GAME = "FIRST_OPEN_RESCUE_PARTY_IN_GAME";
    static constexpr const char* IS_INTRO = "IS_INTRO";
    static constexpr const char* CLAIM_FIRST_SKIN_HALLOWEEN = "CLAIM_FIRST_SKIN_HALLOWEEN";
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
