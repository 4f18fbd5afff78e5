/*
 * Fills the reward tables from the catalogue, refusing lengths or skin days that do not fit
 * together, and compares today's game day with the next day to claim.
 */
#include "data/DailyRewardResources.h"

#include "data/CatalogueReader.h"
#include "data/Data.h"

DailyRewardResources DailyRewardResources::Load(const CatalogueReader& in) {
    DailyRewardResources r;
    r.DailyRewards = in.IntList("DailyRewards");
    r.DailyRewardsLoop = in.IntList("DailyRewardsLoop");
    r.DailyRewardsSkin = in.IntList("DailyRewardsSkin");
    if (r.DailyRewards.empty() || r.DailyRewards.size() % 7 != 0)
        in.Fail("DailyRewards", "must hold whole weeks (a multiple of 7 entries)");
    if (r.DailyRewardsLoop.size() != 7) in.Fail("DailyRewardsLoop", "must hold 7 entries");
    // With 14 entries in DailyRewards, skin days 0 to 13 pass and 14 is refused.
    for (size_t i = 0; i < r.DailyRewardsSkin.size(); ++i) {
        const int day = r.DailyRewardsSkin[i];
        if (day < 0 || day >= static_cast<int>(r.DailyRewards.size()))
            in.Fail("DailyRewardsSkin[" + std::to_string(i) + "]",
                    "day " + std::to_string(day) + " is outside DailyRewards");
    }
    return r;
}

// Both sides start at 0, so a new player has a reward waiting at once.
bool DailyRewardResources::HasNoti() const { return Data::TotalDays() >= Data::Get(keys::DailyRewardCurrent); }
