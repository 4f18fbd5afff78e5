/*
 * Answers first-win questions from the player data and tuning questions from the shared
 * configuration, with default values until one is set.
 */
#include "level/LevelData.h"

#include "data/ConfigResources.h"
#include "data/Data.h"
#include "data/ResourcesController.h"

namespace {
// The pointer is checked on each call, so a configuration set later takes effect at once. The
// static defaults keep the returned reference valid.
const ConfigResources& Config() {
    static const ConfigResources defaults;
    return ResourcesController::Config ? *ResourcesController::Config : defaults;
}
}  // namespace

bool LevelData::FlagPlayLevel(int i) {
    const keys::FlagKey* flag = keys::FirstWin(i);
    return flag && Data::Get(*flag);
}

// Writes only while the flag is unset, so repeated wins store nothing new.
void LevelData::SetFlagPlayLevel(int i) {
    const keys::FlagKey* flag = keys::FirstWin(i);
    if (flag && !Data::Get(*flag)) Data::Set(*flag, true);
}

int LevelData::MaxLevelCanReach() { return Config().MaxLevelCanReach; }
std::vector<int> LevelData::LevelSkips() { return Config().LevelSkips; }
int LevelData::MaxLevelWithOutTutorial() { return Config().MaxLevelWithOutTutorial; }
bool LevelData::EnableTest() { return Config().EnableTest; }
int LevelData::LevelShowRate() { return Config().LevelShowRate; }
