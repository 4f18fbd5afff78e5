// The player data the level reads and writes, in one place: the level
// indices, the first-win flags, the settings the level obeys and the counters
// it advances. It forwards to the player data store.
#pragma once

#include <string>
#include <vector>

class LevelData {
public:
    static int CurrentLevel();
    static void SetCurrentLevel(int level);
    static int MaxLevel();
    static void SetMaxLevel(int level);
    static int CountPlayLevel();
    static void SetCountPlayLevel(int count);
    // The first-win flag of a level index (0 to 9, 14 and 19 have one); false for others.
    static bool FlagPlayLevel(int levelIndex);
    static void SetFlagPlayLevel(int levelIndex);
    static long long TimeToRescueParty();
    static std::string CurrentSkinHero();
    static bool SoundState();
    static bool MusicState();
    static bool VibrateState();
    static void SetCacheLevelIndex(int k, int index);
    static int CacheLevelIndex(int k);
    static int TotalGoldMedal();
    static void SetTotalGoldMedal(int total);

    // Design-time tuning.
    static int MaxLevelCanReach();
    static std::vector<int> LevelSkips();
    static int MaxLevelWithOutTutorial();
    static bool EnableTest();
    static int LevelShowRate();
};
