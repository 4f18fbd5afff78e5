#include "level/LevelData.h"

#include <map>

// Until the player data store is in, the values live in memory for the run.
namespace {
struct Store {
    int currentLevel = 0, maxLevel = 0, countPlayLevel = 0, totalGoldMedal = 0;
    std::map<int, bool> flags;
    std::map<int, int> cache;
};
Store& S() {
    static Store s;
    return s;
}
}  // namespace

int LevelData::CurrentLevel() { return S().currentLevel; }
void LevelData::SetCurrentLevel(int level) { S().currentLevel = level; }
int LevelData::MaxLevel() { return S().maxLevel; }
void LevelData::SetMaxLevel(int level) { S().maxLevel = level; }
int LevelData::CountPlayLevel() { return S().countPlayLevel; }
void LevelData::SetCountPlayLevel(int count) { S().countPlayLevel = count; }
bool LevelData::FlagPlayLevel(int i) { return S().flags[i]; }
void LevelData::SetFlagPlayLevel(int i) {
    if ((i >= 0 && i <= 9) || i == 14 || i == 19) S().flags[i] = true;
}
long long LevelData::TimeToRescueParty() { return 0; }
std::string LevelData::CurrentSkinHero() { return "Hero1"; }
bool LevelData::SoundState() { return true; }
bool LevelData::MusicState() { return true; }
bool LevelData::VibrateState() { return false; }
void LevelData::SetCacheLevelIndex(int k, int index) { S().cache[k] = index; }
int LevelData::CacheLevelIndex(int k) { return S().cache.count(k) ? S().cache[k] : -1; }
int LevelData::TotalGoldMedal() { return S().totalGoldMedal; }
void LevelData::SetTotalGoldMedal(int total) { S().totalGoldMedal = total; }
int LevelData::MaxLevelCanReach() { return 200; }
std::vector<int> LevelData::LevelSkips() { return {}; }
int LevelData::MaxLevelWithOutTutorial() { return 200; }
bool LevelData::EnableTest() { return false; }
int LevelData::LevelShowRate() { return 5; }
