// The Rescue Party ranking: players by gold medals ("HALLOWEEN" =
// keys::TotalGoldMedal), one board without tabs. The event window asks it
// whether the player is in the top 100 (IsTop100). A single instance that
// survives scene changes.
#pragma once

#include "online/LeaderboardFlow.h"
#include "platform/Component.h"
#include "platform/Singleton.h"

class LeaderboardRescuePartyController : public vd::Component,
                                         public vd::Singleton<LeaderboardRescuePartyController>,
                                         public LeaderboardFlow {
public:
    static constexpr const char* MedalStatistic = "HALLOWEEN";
    static LeaderboardRescuePartyController* Get();

    void Show() override;
    void UpdateScore(Action action, Failed failed = {}) override;
    std::string Statistic() const override { return MedalStatistic; }
};
