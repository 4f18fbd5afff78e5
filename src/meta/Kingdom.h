// The rules that act on the kingdom's model: what a castle's next stage is,
// how far along a castle is, paying for and building a stage, reporting
// finished worlds to the achievements and daily quests, and moving the
// player's view to another world. The castle and world screens call these, so
// the same rules hold whichever screen (or test) drives them.
#pragma once

#include "data/UniverseResources.h"

class Kingdom {
public:
    Kingdom() = delete;

    // The castle at `index` of `world`, or null when the world has no such castle.
    static const CastleResources* CastleAt(const WorldResources* world, int index);
    // Index of the first stage that is not built; the stage count when all are built.
    static int NextStageIndex(const CastleResources& castle);
    // The first stage that is not built, or null when the castle is complete.
    static const CastleData* NextStage(const CastleResources& castle);
    // How much of the castle the next stage stands for, 0 to 1: stage i of n fills i / (n - 1).
    // A castle of one stage reads 0 until it is built; a complete castle reads 1.
    static float Progress(const CastleResources& castle);
    // The player's coins pay for the next stage.
    static bool CanAfford(const CastleResources& castle);

    // Spends the next stage's cost and builds it. Nothing changes (false) when the castle is
    // complete or the coins do not suffice, so a stage is never paid twice or built out of order.
    static bool PayAndBuild(const CastleResources& castle);
    // Counts every complete world for the achievements and the current one for the daily quests.
    static void ReportCompletion();

    // Makes `world` the one the player looks at and tells the world screen to redraw.
    // A world that is not open yet is refused (false, nothing changes).
    static bool Visit(const WorldResources& world);
};
