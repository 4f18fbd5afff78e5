// Every value of the player that outlives a run, each a read or a write of the
// preference store, immediately: Data keeps no copy of its own. Each stored value
// has a getter named as its property and a setter named Set + the property:
//     int level = Data::CurrentLevel();
//     Data::SetCurrentLevel(level + 1);
//     Data::IdCheckUnlocked = skin.Id;  bool owned = Data::IsUnlocked();
// The key strings are in Constants.h. Encodings: integers as the store's 32-bit
// integers; booleans as 1/0, read as "greater than 0"; WorldCurrent as the
// WorldType value; date-times as text in the invariant culture's general form
// "MM/dd/yyyy HH:mm:ss" of the local time (FormatDateTime / ParseDateTime), the
// same for writing and reading whatever the device's language.
// A missing key reads as its default and nothing is written back on read.
#pragma once

#include <optional>
#include <string>

#include "data/WorldType.h"
#include "platform/DateTime.h"

struct SkinData;
struct LibraryData;

class Data {
public:
    Data() = delete;

    // The ranges stored numbers are read and written in: levels (from 0) and counts (coins,
    // medals, levels played). Reads of a number outside them give the nearest one in range,
    // with a log line; writes are held in range, so that adding to a count cannot overflow.
    static constexpr int kMaxLevelNumber = 100000;
    static constexpr int kMaxCount = 1'000'000'000;

    // Hand-over slots and key selectors, not stored. Assign a selector immediately
    // Before the access it selects for.
    static inline std::string IdCheckUnlocked;         // key of the next IsUnlocked read or write
    static inline std::string AchievementId;           // suffix of the next AchievementNumberCurrent key
    static inline std::string DailyQuestId;            // suffix of the next DailyQuestNumberCurrent key
    static inline const SkinData* SkinGift = nullptr;  // skin just won from the progress gift
    static inline const LibraryData* LibraryItemInfo = nullptr;  // monster of the info popup

    // Generic accessors for the keys of other classes (same encodings).
    static bool GetBool(const std::string& key, bool defaultValue);
    static void SetBool(const std::string& id, bool value);
    static int GetInt(const std::string& key, int defaultValue);
    static void SetInt(const std::string& id, int value);
    static std::string GetString(const std::string& key, const std::string& defaultValue);
    static void SetString(const std::string& id, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);

    // Date-time text in the one culture used for every stored date-time.
    static std::string FormatDateTime(vd::DateTime at);
    static std::optional<vd::DateTime> ParseDateTime(const std::string& text);

    // The back-end account id; a write raises LoginLeaderBoard.
    static std::string PlayerId();
    static void SetPlayerId(const std::string& value);
    // 0-based index of the level the player is on. A write first counts the PlayToLevel
    // achievement and stores the held-back achievement and quest progress (which still read
    // the previous level), then stores the level.
    static int CurrentLevel();
    static void SetCurrentLevel(int value);
    // Highest CurrentLevel ever reached
    static int MaxLevel();
    static void SetMaxLevel(int value);
    // SkinName of the hero's worn skin; a write raises CurrentSkinHeroChanged.
    static std::string CurrentSkinHero();
    static void SetCurrentSkinHero(const std::string& value);
    // Id of the hero's worn skin
    static std::string currentSkinHeroId();
    static void SetCurrentSkinHeroId(const std::string& value);
    // SkinName of the princess's worn skin; a write raises CurrentSkinPrincessChanged.
    static std::string CurrentSkinPrincess();
    static void SetCurrentSkinPrincess(const std::string& value);
    // Sound effects on
    static bool SoundState();
    static void SetSoundState(bool value);
    // Music on
    static bool MusicState();
    static void SetMusicState(bool value);
    // Vibration on
    static bool VibrateState();
    static void SetVibrateState(bool value);
    // Template index k of the shuffled level cache, under "CACHE_LEVEL_INDEX_<k>".
    static int GetCacheLevelIndex(int index);
    static void SetCacheLevelIndex(int index, int level);
    // Number of levels won
    static int CountPlayLevel();
    static void SetCountPlayLevel(int value);
    // The player's coins; a write raises CoinTotalChanged.
    static int CoinTotal();
    static void SetCoinTotal(int value);
    // First start of the game (date-time text)
    static std::string DateTimeStart();
    static void SetDateTimeStart(const std::string& value);
    // First start seen by the Rescue Party (date-time text)
    static std::string DateTimeStartRescueParty();
    static void SetDateTimeStartRescueParty(const std::string& value);
    // The day whose daily reward is the next to claim
    static int DailyRewardCurrent();
    static void SetDailyRewardCurrent(int value);
    // The next event-calendar day to claim
    static int DailyRewardEventCurrent();
    static void SetDailyRewardEventCurrent(int value);
    // Last event-calendar claim (date-time text)
    static std::string lastTimeClaimDailyEvent();
    static void SetLastTimeClaimDailyEvent(const std::string& value);
    // Progress gift, in percent
    static int PercentProgressGift();
    static void SetPercentProgressGift(int value);
    // The world the player looks at
    static WorldType WorldCurrent();
    static void SetWorldCurrent(WorldType value);
    // Steps of the community-page reward
    static int JoinFbProgress();
    static void SetJoinFbProgress(int value);
    // Progress of the achievement AchievementId
    static int AchievementNumberCurrent();
    static void SetAchievementNumberCurrent(int value);
    // Progress of the daily quest DailyQuestId
    static int DailyQuestNumberCurrent();
    static void SetDailyQuestNumberCurrent(int value);
    static bool DontShowUpdateAgain();
    static void SetDontShowUpdateAgain(bool value);
    // The first build animation has ended
    static bool IsBuildFirstKingdomItem();
    static void SetIsBuildFirstKingdomItem(bool value);
    // A daily quest was claimed once
    static bool IsClaimFirstDailyQuest();
    static void SetIsClaimFirstDailyQuest(bool value);
    // Level 1 was won once
    static bool FlagPlayLevel1();
    static void SetFlagPlayLevel1(bool value);
    // Level 2 was won once
    static bool FlagPlayLevel2();
    static void SetFlagPlayLevel2(bool value);
    // Level 3 was won once
    static bool FlagPlayLevel3();
    static void SetFlagPlayLevel3(bool value);
    // Level 4 was won once
    static bool FlagPlayLevel4();
    static void SetFlagPlayLevel4(bool value);
    // Level 5 was won once
    static bool FlagPlayLevel5();
    static void SetFlagPlayLevel5(bool value);
    // Level 6 was won once
    static bool FlagPlayLevel6();
    static void SetFlagPlayLevel6(bool value);
    // Level 7 was won once
    static bool FlagPlayLevel7();
    static void SetFlagPlayLevel7(bool value);
    // Level 8 was won once
    static bool FlagPlayLevel8();
    static void SetFlagPlayLevel8(bool value);
    // Level 9 was won once
    static bool FlagPlayLevel9();
    static void SetFlagPlayLevel9(bool value);
    // Level 10 was won once
    static bool FlagPlayLevel10();
    static void SetFlagPlayLevel10(bool value);
    // Level 15 was won once
    static bool FlagPlayLevel15();
    static void SetFlagPlayLevel15(bool value);
    // Level 20 was won once
    static bool FlagPlayLevel20();
    static void SetFlagPlayLevel20(bool value);
    // The castle screen was filled once
    static bool FlagFirstTimeVisitCastle();
    static void SetFlagFirstTimeVisitCastle(bool value);
    // Event medal count; a write raises MedalTotalChanged.
    static int TotalGoldMedal();
    static void SetTotalGoldMedal(int value);
    // Version of the cloud backup
    static int DataVersion();
    static void SetDataVersion(int value);
    // The back-end log-in id; while it was never stored, the device's identifier (not written back).
    static std::string CustomId();
    static void SetCustomId(const std::string& value);
    static bool ClickedTop100Button();
    static void SetClickedTop100Button(bool value);
    // The language picker is still to be shown
    static bool FirstOpenLanguage();
    static void SetFirstOpenLanguage(bool value);
    static bool FirstOpenRescuePartyInHome();
    static void SetFirstOpenRescuePartyInHome(bool value);
    static bool FirstOpenRescuePartyInGame();
    static void SetFirstOpenRescuePartyInGame(bool value);
    // The intro has not been seen yet
    static bool IsIntro();
    static void SetIsIntro(bool value);
    static bool ClaimFirstSkinHalloween();
    static void SetClaimFirstSkinHalloween(bool value);
    // The id-keyed flag under the key in IdCheckUnlocked (owned skins, built castle stages, claims...).
    static bool IsUnlocked();
    static void SetIsUnlocked(bool value);

    // Whole 24-hour periods from DateTimeStart to now, truncated toward zero (0 while the
    // first-start date is not set or cannot be read).
    static int TotalDays();
    // Time left in the Rescue Party season (the event calendar's running season's end minus
    // now): positive while a season is on, zero or less between seasons.
    static vd::TimeSpan TimeToRescueParty();
};
