// The world and country leaderboard by level: "VALDRUNE" for the world tab and
// the statistic named after the player's country for the country tab, both
// posted with the player's 0-based level. A single instance that survives
// scene changes; the home screen's leaderboard button calls Show().
#pragma once

#include "online/LeaderboardFlow.h"
#include "platform/Component.h"
#include "platform/Singleton.h"

class LeaderboardController : public vd::Component,
                              public vd::Singleton<LeaderboardController>,
                              public LeaderboardFlow {
public:
    static constexpr const char* WorldStatistic = "VALDRUNE";
    // The instance, made (surviving scene changes) on first use.
    static LeaderboardController* Get();

    void Show() override;
    void UpdateScore(Action action, Failed failed = {}) override;
    // "VALDRUNE" on the world tab, else the player's country code when the catalogue has it ("" otherwise).
    std::string Statistic() const override;
};
