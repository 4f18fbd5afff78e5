// The economy rule of the catalogues: a player who plays normally (the income
// model of assets/catalogues/README.md) can build something every two to three
// levels in the first world and finishes its castles around the level at which
// the second world opens. Computed from the shipped catalogues, so a price or
// reward change that breaks the pace fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "data/ResourcesController.h"

namespace {

// The normal player of the README's economy table.
constexpr double kLevelsPerDay = 5;      // levels won on a day of play
constexpr double kVideoShare = 1.0 / 3;  // wins whose coins are taken five-fold

struct Income {
    double base, video, quests, daily;
    double PerLevel() const { return base + video + quests + daily; }
};

Income NormalIncome(const CatalogueSet& set) {
    Income in{};
    in.base = set.config.CoinBonusPerLevel;
    in.video = kVideoShare * 4 * set.config.CoinBonusPerLevel;
    double quests = 0;
    for (const auto& day : set.dailyQuest.DailyQuestDays)
        for (const auto& item : day.DailyQuestDayItems) quests += item.Bonus;
    in.quests = quests / set.dailyQuest.DailyQuestDays.size() / kLevelsPerDay;
    const auto& days = set.dailyReward.DailyRewards;
    in.daily = std::accumulate(days.begin(), days.end(), 0.0) / days.size() / kLevelsPerDay;
    return in;
}

TEST(Economy, TheFirstWorldIsBuiltAStageEveryTwoToThreeLevelsAndDoneAsTheSecondOpens) {
    auto read = ResourcesController::ReadCatalogues("");
    ASSERT_TRUE(read) << read.error();
    const auto& set = *read;
    const Income income = NormalIncome(*set);
    const auto& worlds = set->universe.Worlds;
    ASSERT_GE(worlds.size(), 2u);
    const WorldResources& first = worlds[0];
    const WorldResources& second = worlds[1];
    ASSERT_EQ(first.LevelUnlock, 0);

    // Play level after level, building the cheapest next stage whenever the coins allow.
    std::vector<size_t> next(first.Castles.size(), 0);
    int stages = 0;
    for (const auto& c : first.Castles) stages += static_cast<int>(c.Castles.size());
    double coins = 0;
    int built = 0, level = 0, lastBuild = 0, longestWait = 0;
    while (built < stages && level < 1000) {
        ++level;
        coins += income.PerLevel();
        for (;;) {
            int best = -1;
            for (size_t c = 0; c < first.Castles.size(); ++c)
                if (next[c] < first.Castles[c].Castles.size() &&
                    (best < 0 || first.Castles[c].Castles[next[c]].Cost < first.Castles[best].Castles[next[best]].Cost))
                    best = static_cast<int>(c);
            if (best < 0 || coins < first.Castles[best].Castles[next[best]].Cost) break;
            coins -= first.Castles[best].Castles[next[best]].Cost;
            ++next[best];
            ++built;
            longestWait = std::max(longestWait, level - lastBuild);
            lastBuild = level;
        }
    }
    const double pace = static_cast<double>(level) / stages;
    EXPECT_GE(pace, 2.0) << "income " << income.PerLevel() << " a level builds the first world too fast";
    EXPECT_LE(pace, 3.0) << "income " << income.PerLevel() << " a level builds the first world too slowly";
    EXPECT_LE(longestWait, 5) << "a player waits too long between two builds";
    // "Around" the second world's level: within a tenth of the campaign's first stretch, at least 3 levels.
    const int slack = std::max(3, second.LevelUnlock / 10);
    EXPECT_NEAR(level, second.LevelUnlock + 1, slack)
        << "the first world is finished at level " << level << ", the second opens at level " << second.LevelUnlock + 1;
}

TEST(Economy, EveryLaterWorldCostsMoreThanTheOneBefore) {
    auto read = ResourcesController::ReadCatalogues("");
    ASSERT_TRUE(read) << read.error();
    const auto& set = *read;
    int previous = 0, previousLevel = -1;
    for (const WorldResources& w : set->universe.Worlds) {
        int total = 0;
        for (const auto& c : w.Castles)
            for (const auto& s : c.Castles) total += s.Cost;
        EXPECT_GT(total, previous);
        EXPECT_GT(w.LevelUnlock, previousLevel);
        EXPECT_GE(w.Castles.size(), 4u);
        for (const auto& c : w.Castles) {
            EXPECT_GE(c.Castles.size(), 3u);
            EXPECT_LE(c.Castles.size(), 5u);
        }
        previous = total;
        previousLevel = w.LevelUnlock;
    }
}

}  // namespace
