#include "level/LevelCounters.h"

#include "data/AchievementType.h"
#include "data/DailyQuestType.h"
#include "data/ResourcesController.h"

namespace {
struct State {
    LevelCounters::Sink quest, achievement;
    std::map<std::string, int> quests, achievements;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void LevelCounters::Quest(const std::string& name, int amount) {
    S().quests[name] += amount;
    if (S().quest) {
        S().quest(name, amount);
        return;
    }
    if (!ResourcesController::DailyQuest) return;
    for (const auto& [n, type] : DailyQuestTypeNames())
        if (n == name) ResourcesController::DailyQuest->IncreaseByType(type, amount);
}
void LevelCounters::Achievement(const std::string& name, int amount) {
    S().achievements[name] += amount;
    if (S().achievement) {
        S().achievement(name, amount);
        return;
    }
    if (!ResourcesController::Achievement) return;
    for (const auto& [n, type] : AchievementTypeNames())
        if (n == name) ResourcesController::Achievement->IncreaseByType(type, amount);
}
void LevelCounters::SetQuestSink(Sink sink) { S().quest = std::move(sink); }
void LevelCounters::SetAchievementSink(Sink sink) { S().achievement = std::move(sink); }
int LevelCounters::QuestCount(const std::string& name) {
    auto it = S().quests.find(name);
    return it == S().quests.end() ? 0 : it->second;
}
int LevelCounters::AchievementCount(const std::string& name) {
    auto it = S().achievements.find(name);
    return it == S().achievements.end() ? 0 : it->second;
}
void LevelCounters::Reset() {
    S().quests.clear();
    S().achievements.clear();
}
