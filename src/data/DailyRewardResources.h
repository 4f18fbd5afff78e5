// The daily reward's coins per game day: a first run of whole weeks, then one
// week repeated for ever, and the days of the first run that give a hero skin of
// type Daily instead (the i-th listed day gives the i-th such skin). Loaded from
// assets/catalogues/daily_reward.json.
#pragma once

#include <vector>

class CatalogueReader;

class DailyRewardResources {
public:
    std::vector<int> DailyRewards;      // coins of day 0, 1, 2, ...; a multiple of 7 long
    std::vector<int> DailyRewardsLoop;  // coins of each weekday once past DailyRewards
    std::vector<int> DailyRewardsSkin;  // days of DailyRewards that give a skin

    static DailyRewardResources Load(const CatalogueReader& in);
    // A reward is waiting: today's game day has reached the next day to claim.
    bool HasNoti() const;
};
