#include "level/LevelData.h"

#include "data/ConfigResources.h"
#include "data/Data.h"
#include "data/ResourcesController.h"

namespace {
const ConfigResources& Config() {
    static const ConfigResources defaults;
    return ResourcesController::Config ? *ResourcesController::Config : defaults;
}
}  // namespace

int LevelData::CurrentLevel() { return Data::CurrentLevel(); }
void LevelData::SetCurrentLevel(int level) { Data::SetCurrentLevel(level); }
int LevelData::MaxLevel() { return Data::MaxLevel(); }
void LevelData::SetMaxLevel(int level) { Data::SetMaxLevel(level); }
int LevelData::CountPlayLevel() { return Data::CountPlayLevel(); }
void LevelData::SetCountPlayLevel(int count) { Data::SetCountPlayLevel(count); }

bool LevelData::FlagPlayLevel(int i) {
    switch (i) {
        case 0: return Data::FlagPlayLevel1();
        case 1: return Data::FlagPlayLevel2();
        case 2: return Data::FlagPlayLevel3();
        case 3: return Data::FlagPlayLevel4();
        case 4: return Data::FlagPlayLevel5();
        case 5: return Data::FlagPlayLevel6();
        case 6: return Data::FlagPlayLevel7();
        case 7: return Data::FlagPlayLevel8();
        case 8: return Data::FlagPlayLevel9();
        case 9: return Data::FlagPlayLevel10();
        case 14: return Data::FlagPlayLevel15();
        case 19: return Data::FlagPlayLevel20();
        default: return false;
    }
}

void LevelData::SetFlagPlayLevel(int i) {
    if (FlagPlayLevel(i)) return;
    switch (i) {
        case 0: Data::SetFlagPlayLevel1(true); break;
        case 1: Data::SetFlagPlayLevel2(true); break;
        case 2: Data::SetFlagPlayLevel3(true); break;
        case 3: Data::SetFlagPlayLevel4(true); break;
        case 4: Data::SetFlagPlayLevel5(true); break;
        case 5: Data::SetFlagPlayLevel6(true); break;
        case 6: Data::SetFlagPlayLevel7(true); break;
        case 7: Data::SetFlagPlayLevel8(true); break;
        case 8: Data::SetFlagPlayLevel9(true); break;
        case 9: Data::SetFlagPlayLevel10(true); break;
        case 14: Data::SetFlagPlayLevel15(true); break;
        case 19: Data::SetFlagPlayLevel20(true); break;
        default: break;
    }
}

long long LevelData::TimeToRescueParty() { return Data::TimeToRescueParty().TotalMilliseconds(); }
std::string LevelData::CurrentSkinHero() { return Data::CurrentSkinHero(); }
bool LevelData::SoundState() { return Data::SoundState(); }
bool LevelData::MusicState() { return Data::MusicState(); }
bool LevelData::VibrateState() { return Data::VibrateState(); }
void LevelData::SetCacheLevelIndex(int k, int index) { Data::SetCacheLevelIndex(k, index); }
int LevelData::CacheLevelIndex(int k) { return Data::GetCacheLevelIndex(k); }
int LevelData::TotalGoldMedal() { return Data::TotalGoldMedal(); }
void LevelData::SetTotalGoldMedal(int total) { Data::SetTotalGoldMedal(total); }

int LevelData::MaxLevelCanReach() { return Config().MaxLevelCanReach; }
std::vector<int> LevelData::LevelSkips() { return Config().LevelSkips; }
int LevelData::MaxLevelWithOutTutorial() { return Config().MaxLevelWithOutTutorial; }
bool LevelData::EnableTest() { return Config().EnableTest; }
int LevelData::LevelShowRate() { return Config().LevelShowRate; }
