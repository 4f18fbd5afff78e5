#include "data/DataKeys.h"

#include <array>
#include <utility>

#include "data/Constants.h"
#include "data/EventController.h"
#include "data/ResourcesController.h"
#include "platform/DeviceInfo.h"

namespace keys {

namespace effects {
// Each write through the CurrentLevel key counts one PlayToLevel step while achievements exist,
// even if the level stays the same or goes down. To store a level without counting, write it by
// its plain name.
void CountLevelProgress() {
    if (ResourcesController::Achievement) {
        ResourcesController::Achievement->IncreaseByType(AchievementType::PlayToLevel, 1);
        ResourcesController::Achievement->UpdateNumberCurrent();
    }
    if (ResourcesController::DailyQuest) ResourcesController::DailyQuest->UpdateNumberCurrent();
}
void RaiseLoginLeaderBoard() { EventController::LoginLeaderBoard.Raise(); }
void RaiseCoinTotalChanged() { EventController::CoinTotalChanged.Raise(); }
void RaiseMedalTotalChanged() { EventController::MedalTotalChanged.Raise(); }
void RaiseCurrentSkinHeroChanged() { EventController::CurrentSkinHeroChanged.Raise(); }
void RaiseCurrentSkinPrincessChanged() { EventController::CurrentSkinPrincessChanged.Raise(); }
void RaiseTurkeyTotalChanged() { EventController::TurkeyTotalChanged.Raise(); }
void RaiseTurkeyTotalTextChanged() { EventController::TurkeyTotalTextChanged.Raise(); }
// Gives an empty name until the hero catalogue exists, so a read made early can differ from a
// later one.
std::string DefaultHeroSkin() { return ResourcesController::Hero ? ResourcesController::Hero->DefaultSkinName : ""; }
std::string DefaultPrincessSkin() {
    return ResourcesController::Princess ? ResourcesController::Princess->DefaultSkinName : "";
}
std::string DeviceIdentifier() { return vd::DeviceInfo::UniqueIdentifier(); }
// Falls back to Desert both when there is no universe and when it names no default world.
WorldType DefaultWorld() {
    if (ResourcesController::Universe)
        if (const WorldResources* w = ResourcesController::Universe->WorldDefault()) return w->WorldType;
    return WorldType::Desert;
}
}  // namespace effects

// Index 3 ends the name in "_3". The range acts on reads alone, because clampWrites stays false.
IntKey CacheLevelIndex(int k) {
    return {
        .name = std::string(Constants::CACHE_LEVEL_INDEX) + "_" + std::to_string(k), .lo = 0, .hi = kMaxLevelNumber};
}

IntKey AchievementProgress(const std::string& id) {
    return {.name = Constants::ACHIEVEMENT_NUMBER_CURRENT + id, .lo = 0, .hi = kMaxCount, .clampWrites = true};
}

IntKey DailyQuestProgress(const std::string& id) { return {.name = Constants::DAILY_QUEST_NUMBER_CURRENT + id}; }

IntKey DailyQuestDay(int setIndex) { return {.name = "DAILY_QUEST_DAY" + std::to_string(setIndex)}; }

// The id gets no prefix, so it must differ from every other stored name or the two would share one
// value.
FlagKey Unlocked(const std::string& id) { return {.name = id}; }

// The table is static, so the returned pointer stays valid after the call. Index 14 gives
// "play_level_15", while index 10 gives null, which callers must test for.
const FlagKey* FirstWin(int levelIndex) {
    static const std::array<std::pair<int, FlagKey>, 12> flags = {{
        {0, {.name = "play_level_1"}},
        {1, {.name = "play_level_2"}},
        {2, {.name = "play_level_3"}},
        {3, {.name = "play_level_4"}},
        {4, {.name = "play_level_5"}},
        {5, {.name = "play_level_6"}},
        {6, {.name = "play_level_7"}},
        {7, {.name = "play_level_8"}},
        {8, {.name = "play_level_9"}},
        {9, {.name = "play_level_10"}},
        {14, {.name = "play_level_15"}},
        {19, {.name = "play_level_20"}},
    }};
    for (const auto& [index, flag] : flags)
        if (index == levelIndex) return &flag;
    return nullptr;
}

}  // namespace keys
