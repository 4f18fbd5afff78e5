// The game's tuning values, set by its designers: how many level templates
// exist, the shuffled template cache, the progress gift and level coins, the
// test-build switch, when the rating popup opens and the fight overlay's
// template. Loaded from assets/catalogues/config.json.
#pragma once

#include <string>
#include <vector>

class CatalogueReader;

class ConfigResources {
public:
    // Number of level templates ("Level1" .. "Level<MaxLevelCanReach>"); indices at or above it
    // are served by a random template of index 50 to MaxLevelCanReach - 1.
    int MaxLevelCanReach = 60;
    int MaxLevelWithOutTutorial = 60;     // length of the shuffled template cache
    std::vector<int> LevelSkips;          // 0-based template indices left out of the cache
    int PercentProgressGiftBonused = 20;  // percent added to the progress gift per won level
    int CoinBonusPerLevel = 50;           // coins for a won level
    bool EnableTest = false;              // test build: debug button, instant overlay fades
    int LevelShowRate = 5;                // the rating popup opens when the new level equals this
    std::string FighterOverlay;           // object template of the fight overlay

    static ConfigResources Load(const CatalogueReader& in);
};
