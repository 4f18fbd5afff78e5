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
// Keeps the run's count and hands it to the sink set for it, or else to the catalogue's
// kind of that name (a name that is no kind of the catalogue counts for the run only).
template <class Catalogue, class Names>
void Report(std::map<std::string, int>& counts, const LevelCounters::Sink& sink, Catalogue* catalogue,
            const Names& names, const std::string& name, int amount) {
    counts[name] += amount;
    if (sink) {
        sink(name, amount);
        return;
    }
    if (!catalogue) return;
    for (const auto& [n, type] : names)
        if (n == name) catalogue->IncreaseByType(type, amount);
}
}  // namespace

void LevelCounters::Quest(const std::string& name, int amount) {
    Report(S().quests, S().quest, ResourcesController::DailyQuest, DailyQuestTypeNames(), name, amount);
}
void LevelCounters::Achievement(const std::string& name, int amount) {
    Report(S().achievements, S().achievement, ResourcesController::Achievement, AchievementTypeNames(), name, amount);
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
