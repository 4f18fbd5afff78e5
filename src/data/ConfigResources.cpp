/*
 * Fills the tuning values field by field and stops at the first one that is missing, of the wrong
 * type or outside its limits. MaxLevelCanReach has to be read before LevelSkips, whose entries are
 * checked against it.
 */
#include "data/ConfigResources.h"

#include "data/CatalogueReader.h"
#include "data/Data.h"

ConfigResources ConfigResources::Load(const CatalogueReader& in) {
    ConfigResources c;
    c.MaxLevelCanReach = in.Int("MaxLevelCanReach");
    // Later levels draw from templates 50 to MaxLevelCanReach - 1, so 51 is the smallest value
    // that leaves one to draw; with 50 that range would be empty.
    if (c.MaxLevelCanReach <= 50 || c.MaxLevelCanReach > Data::kMaxLevelNumber)
        in.Fail("MaxLevelCanReach", "must be above 50 (levels beyond the last are drawn from 50 upward) and at most " +
                                        std::to_string(Data::kMaxLevelNumber));
    c.MaxLevelWithOutTutorial = in.Int("MaxLevelWithOutTutorial");
    if (c.MaxLevelWithOutTutorial < 0 || c.MaxLevelWithOutTutorial > Data::kMaxLevelNumber)
        in.Fail("MaxLevelWithOutTutorial", "must be from 0 to " + std::to_string(Data::kMaxLevelNumber));
    c.LevelSkips = in.IntList("LevelSkips");
    // Entries are 0-based: with 60 templates, 59 passes and 60 fails. A repeated index is
    // accepted.
    for (size_t i = 0; i < c.LevelSkips.size(); ++i)
        if (c.LevelSkips[i] < 0 || c.LevelSkips[i] >= c.MaxLevelCanReach)
            in.Fail("LevelSkips[" + std::to_string(i) + "]",
                    "template index " + std::to_string(c.LevelSkips[i]) + " does not exist");
    c.PercentProgressGiftBonused = in.Int("PercentProgressGiftBonused");
    if (c.PercentProgressGiftBonused < 0 || c.PercentProgressGiftBonused > 100)
        in.Fail("PercentProgressGiftBonused", "expected a percent from 0 to 100");
    c.CoinBonusPerLevel = in.Int("CoinBonusPerLevel");
    if (c.CoinBonusPerLevel < 0 || c.CoinBonusPerLevel > 1'000'000)
        in.Fail("CoinBonusPerLevel", "must be from 0 to 1000000");
    c.EnableTest = in.Bool("EnableTest");
    c.LevelShowRate = in.Int("LevelShowRate");
    c.FighterOverlay = in.String("FighterOverlay");
    return c;
}
