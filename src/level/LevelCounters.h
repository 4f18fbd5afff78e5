// The counts the level reports for daily quests and achievements (kills by
// kind, chests, princesses, picked items). The level calls Quest and
// Achievement with the counter's name ("NormalEnemy", "GetSword", ...); the
// daily-quest and achievement catalogues connect their sinks when they exist.
// The counts of the run are also kept here, for tests and tools.
#pragma once

#include <functional>
#include <map>
#include <string>

class LevelCounters {
public:
    using Sink = std::function<void(const std::string& name, int amount)>;
    static void Quest(const std::string& name, int amount = 1);
    static void Achievement(const std::string& name, int amount = 1);
    static void SetQuestSink(Sink sink);
    static void SetAchievementSink(Sink sink);
    static int QuestCount(const std::string& name);
    static int AchievementCount(const std::string& name);
    static void Reset();
};
