// What the level reads of the player data beyond its typed keys: the first-win
// flags of the opening levels and the design-time tuning of the campaign.
#pragma once

#include <vector>

class LevelData {
public:
    // The first-win flag of a level index (0 to 9, 14 and 19 have one); false for others.
    static bool FlagPlayLevel(int levelIndex);
    // Sets the first-win flag of a level index that has one (never clears it).
    static void SetFlagPlayLevel(int levelIndex);

    // Design-time tuning.
    static int MaxLevelCanReach();
    static std::vector<int> LevelSkips();
    static int MaxLevelWithOutTutorial();
    static bool EnableTest();
    static int LevelShowRate();
};
