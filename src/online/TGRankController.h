// The Thanksgiving ranking: players by their committed turkey total
// ("Valentine2022" = the stored turkey total; turkeys of a level not yet won
// are not counted), one board without tabs. The event window and the event
// calendar ask it whether the player is in the top 100. A single instance that
// survives scene changes.
#pragma once

#include "online/LeaderboardFlow.h"
#include "platform/Component.h"
#include "platform/Singleton.h"

class TGRankController : public vd::Component, public vd::Singleton<TGRankController>, public LeaderboardFlow {
public:
    static constexpr const char* TurkeyStatistic = "Valentine2022";
    static TGRankController* Get();

    void Show() override;
    void UpdateScore(Action action, Failed failed = {}) override;
    std::string Statistic() const override { return TurkeyStatistic; }
};
