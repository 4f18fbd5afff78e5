/*
 * Works out a castle's state from its stages' own unlocked flags and spends coins on the next
 * stage. The next stage is found by a fresh scan on each call, so no stored index can go stale,
 * and the price test and the payment both go by that scan.
 */
#include "meta/Kingdom.h"

#include "data/AchievementResources.h"
#include "data/DailyQuestResources.h"
#include "data/Data.h"
#include "data/EventController.h"
#include "data/ResourcesController.h"

const CastleResources* Kingdom::CastleAt(const WorldResources* world, int index) {
    if (!world || index < 0 || index >= static_cast<int>(world->Castles.size())) return nullptr;
    return &world->Castles[static_cast<size_t>(index)];
}

int Kingdom::NextStageIndex(const CastleResources& castle) {
    int i = 0;
    for (const CastleData& stage : castle.Castles) {
        if (!stage.IsUnlocked()) return i;
        ++i;
    }
    return i;
}

const CastleData* Kingdom::NextStage(const CastleResources& castle) {
    const int i = NextStageIndex(castle);
    return i < static_cast<int>(castle.Castles.size()) ? &castle.Castles[static_cast<size_t>(i)] : nullptr;
}

float Kingdom::Progress(const CastleResources& castle) {
    const int n = static_cast<int>(castle.Castles.size());
    const int i = NextStageIndex(castle);
    if (i >= n) return 1;
    if (n < 2) return 0;  // one stage: nothing to divide, and nothing built yet
    // Dividing by n - 1 fills the bar one stage early: of four stages, two built give 2 / 3 and
    // three built give 3 / 3.
    return static_cast<float>(i) / static_cast<float>(n - 1);
}

bool Kingdom::CanAfford(const CastleResources& castle) {
    const CastleData* next = NextStage(castle);
    return next && Data::Get(keys::CoinTotal) >= next->Cost;
}

bool Kingdom::PayAndBuild(const CastleResources& castle) {
    const CastleData* next = NextStage(castle);
    if (!next || Data::Get(keys::CoinTotal) < next->Cost) return false;
    Data::Set(keys::CoinTotal, Data::Get(keys::CoinTotal) - next->Cost);
    castle.BuildOrUpgrade();
    return true;
}

void Kingdom::ReportCompletion() {
    if (ResourcesController::Achievement) ResourcesController::Achievement->CheckCompleteCastle();
    if (ResourcesController::DailyQuest) ResourcesController::DailyQuest->CheckCompleteCastle();
}

bool Kingdom::Visit(const WorldResources& world) {
    if (!world.IsUnlocked()) return false;
    // The world is stored before the notice goes out, so a listener that reads the current world
    // finds the new one.
    Data::Set(keys::WorldCurrent, world.WorldType);
    EventController::CastleReseted.Raise();
    return true;
}
