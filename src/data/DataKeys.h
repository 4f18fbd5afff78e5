// The player's stored values, one typed key each: the key's stored name, the kind
// of value, what a missing key reads as, the range a number is held to and what a
// write sets off. Data reads and writes them:
//     int coins = Data::Get(keys::CoinTotal);
//     Data::Set(keys::CoinTotal, coins + 10);   // stores, then raises CoinTotalChanged
// Stored names never change (a changed name loses that value for every player).
// Encodings: numbers as the store's 32-bit integers; flags as 1/0, read as
// "greater than 0"; the world as its WorldType value; date-times as text in the
// invariant form "MM/dd/yyyy HH:mm:ss" (Data::FormatDateTime). Values whose name
// carries an id (progress per achievement, owned skins...) come from the small
// functions at the end, which build the key for that id.
#pragma once

#include <climits>
#include <string>

#include "data/WorldType.h"

namespace keys {

// The ranges stored numbers are read and written in: levels (from 0), counts (coins,
// medals, levels played) and days since the first start. They lie far beyond what a
// player can reach and far enough below the 32-bit limit that the arithmetic done on
// them (a level shown from 1, a week's seven days, a count plus a reward) cannot overflow.
inline constexpr int kMaxLevelNumber = 10'000;
inline constexpr int kMaxCount = 100'000'000;
inline constexpr int kMaxDayNumber = 1'000'000;

// A stored integer. A read outside [lo, hi] (an edited or foreign save) gives the nearest
// number in range, with one log line per key, and leaves the stored value alone; with
// clampWrites a write is held in range too, so that adding to a count cannot overflow.
struct IntKey {
    std::string name;
    int fallback = 0;
    int lo = INT_MIN;
    int hi = INT_MAX;
    bool clampWrites = false;
    void (*beforeWrite)() = nullptr;  // runs before the value is stored
    void (*afterWrite)() = nullptr;   // runs once it is stored
};

// A stored on/off flag.
struct FlagKey {
    std::string name;
    bool fallback = false;
};

// A stored text. A missing key reads as fallbackOf() when it is set, else as fallback.
struct TextKey {
    std::string name;
    const char* fallback = "";
    std::string (*fallbackOf)() = nullptr;
    void (*afterWrite)() = nullptr;
};

// The stored world.
struct WorldKey {
    std::string name;
    WorldType (*fallbackOf)() = nullptr;
};

// What the keys below set off and read their defaults from (in DataKeys.cpp, so that this
// table needs neither the catalogues nor the notification hub).
namespace effects {
void CountLevelProgress();  // the PlayToLevel achievement and the held-back progress
void RaiseLoginLeaderBoard();
void RaiseCoinTotalChanged();
void RaiseMedalTotalChanged();
void RaiseCurrentSkinHeroChanged();
void RaiseCurrentSkinPrincessChanged();
void RaiseTurkeyTotalChanged();
void RaiseTurkeyTotalTextChanged();
std::string DefaultHeroSkin();
std::string DefaultPrincessSkin();
std::string DeviceIdentifier();
WorldType DefaultWorld();
}  // namespace effects

// The back-end account id.
inline const TextKey PlayerId{.name = "PLAYER_ID", .afterWrite = effects::RaiseLoginLeaderBoard};
// 0-based index of the level the player is on. Before a write the PlayToLevel achievement is
// counted and the held-back achievement and quest progress stored, so that they still read
// the previous level.
inline const IntKey CurrentLevel{.name = "CURRENT_LEVEL",
                                 .lo = 0,
                                 .hi = kMaxLevelNumber,
                                 .clampWrites = true,
                                 .beforeWrite = effects::CountLevelProgress};
// Highest CurrentLevel ever reached.
inline const IntKey MaxLevel{.name = "MAX_LEVEL", .lo = 0, .hi = kMaxLevelNumber, .clampWrites = true};
// SkinName of the hero's worn skin.
inline const TextKey CurrentSkinHero{.name = "CURRENT_SKIN_HERO",
                                     .fallbackOf = effects::DefaultHeroSkin,
                                     .afterWrite = effects::RaiseCurrentSkinHeroChanged};
// Id of the hero's worn skin.
inline const TextKey CurrentSkinHeroId{.name = "CURRENT_SKIN_HERO_Id"};
// SkinName of the princess's worn skin.
inline const TextKey CurrentSkinPrincess{.name = "CURRENT_SKIN_PRINCESS",
                                         .fallbackOf = effects::DefaultPrincessSkin,
                                         .afterWrite = effects::RaiseCurrentSkinPrincessChanged};
inline const FlagKey SoundState{.name = "SOUND_STATE", .fallback = true};
inline const FlagKey MusicState{.name = "MUSIC_STATE", .fallback = true};
inline const FlagKey VibrateState{.name = "VIBRATE_STATE"};
// Number of levels won.
inline const IntKey CountPlayLevel{.name = "COUNT_PLAY_LEVEL", .lo = 0, .hi = kMaxCount, .clampWrites = true};
// The player's coins.
inline const IntKey CoinTotal{
    .name = "COIN_TOTAL", .lo = 0, .hi = kMaxCount, .clampWrites = true, .afterWrite = effects::RaiseCoinTotalChanged};
// First start of the game (date-time text).
inline const TextKey DateTimeStart{.name = "DATE_TIME_START"};
// First start seen by the Rescue Party (date-time text).
inline const TextKey DateTimeStartRescueParty{.name = "DATE_TIME_START_RESCUE_PARTY"};
// The day whose daily reward is the next to claim.
inline const IntKey DailyRewardCurrent{
    .name = "DAILY_REWARD_CURRENT", .lo = 0, .hi = kMaxDayNumber, .clampWrites = true};
// The next event-calendar day to claim.
inline const IntKey DailyRewardEventCurrent{.name = "DAILY_REWARD_EVENT_CURRENT_VALENTINE_2022"};
// Last event-calendar claim (date-time text).
inline const TextKey LastTimeClaimDailyEvent{.name = "LAST_TIME_CLAIM_DAILY_EVENT_VALENTINE_2022"};
// Progress gift, in percent.
inline const IntKey PercentProgressGift{.name = "PERCENT_PROGRESS_GIFT", .lo = 0, .hi = 100};
// The world the player looks at.
inline const WorldKey WorldCurrent{.name = "WORLD_CURRENT", .fallbackOf = effects::DefaultWorld};
// Steps of the community-page reward.
inline const IntKey JoinFbProgress{.name = "JOIN_FB_PROGRESS"};
inline const FlagKey DontShowUpdateAgain{.name = "DONT_SHOW_UPDATE_AGAIN"};
// The first build animation has ended.
inline const FlagKey IsBuildFirstKingdomItem{.name = "BUILD_FIRST_KINGDOM_ITEM"};
// A daily quest was claimed once.
inline const FlagKey IsClaimFirstDailyQuest{.name = "CLAIM_FIRST_DAILY_QUEST"};
// The castle screen was filled once.
inline const FlagKey FlagFirstTimeVisitCastle{.name = "first_time_visit_castle"};
// Event medal count.
inline const IntKey TotalGoldMedal{.name = "TOTAL_GOLD_MEDAL",
                                   .lo = 0,
                                   .hi = kMaxCount,
                                   .clampWrites = true,
                                   .afterWrite = effects::RaiseMedalTotalChanged};
// Version of the cloud backup; it stops at the 32-bit limit instead of wrapping to a negative one.
inline const IntKey DataVersion{.name = "DATA_VERSION", .lo = 0, .hi = INT_MAX, .clampWrites = true};
// The back-end log-in id; while it was never stored, the device's identifier (not written back).
inline const TextKey CustomId{.name = "CUSTOM_ID", .fallbackOf = effects::DeviceIdentifier};
inline const FlagKey ClickedTop100Button{.name = "CLICKED_TOP_100_BUTTON"};
// The language picker is still to be shown.
inline const FlagKey FirstOpenLanguage{.name = "FIRST_OPEN_LANGUAGE", .fallback = true};
inline const FlagKey FirstOpenRescuePartyInHome{.name = "FIRST_OPEN_RESCUE_PARTY_IN_HOME", .fallback = true};
inline const FlagKey FirstOpenRescuePartyInGame{.name = "FIRST_OPEN_RESCUE_PARTY_IN_GAME", .fallback = true};
// The intro has not been seen yet.
inline const FlagKey IsIntro{.name = "IS_INTRO", .fallback = true};
inline const FlagKey ClaimFirstSkinHalloween{.name = "CLAIM_FIRST_SKIN_HALLOWEEN"};
// Time of the wheel's last paid spin (date-time text; empty: never spun), shared by the
// everyday wheel and the Thanksgiving wheel.
inline const TextKey LuckySpinTimeStart{.name = "LUCKY_SPIN_TIME_START"};

// The Thanksgiving turkeys: the committed total that rewards, badges and the ranking read,
// and the total shown on the counters, which runs ahead during a level. The stored names
// carry an older event's word ("LETTER"), kept because saves already use them.
inline const IntKey TotalTurkey{.name = "TOTAL_LETTER", .afterWrite = effects::RaiseTurkeyTotalChanged};
inline const IntKey TotalTurkeyText{.name = "TOTAL_LETTER_TEXT", .afterWrite = effects::RaiseTurkeyTotalTextChanged};
// Ids of the Thanksgiving calendar's collect rewards already claimed (JSON text).
inline const TextKey TgClaimedItems{.name = "TOTAL_ITEM_CLAIMED"};
// The 50-turkey coin reward has been taken.
inline const FlagKey IsClaimedGoldEventThanksGiving{.name = "IsClaimedGoldEventThanksGiving"};

// Keys named after an id.
// Template index k of the shuffled level cache ("CACHE_LEVEL_INDEX_<k>").
IntKey CacheLevelIndex(int k);
// Stored progress of an achievement ("ACHIEVEMENT_NUMBER_CURRENT<id>").
IntKey AchievementProgress(const std::string& id);
// Stored progress of a daily quest ("DAILY_QUEST_NUMBER_CURRENT<id>").
IntKey DailyQuestProgress(const std::string& id);
// The game day whose progress a daily-quest set holds ("DAILY_QUEST_DAY<set index>").
IntKey DailyQuestDay(int setIndex);
// The flag stored under the id itself: an owned skin, a built castle stage, a claim...
FlagKey Unlocked(const std::string& id);
// The "won once" flag of a level index ("play_level_<index + 1>"); only the first ten
// levels, the 15th and the 20th have one: null for every other index.
const FlagKey* FirstWin(int levelIndex);

}  // namespace keys
