// The event gift calendar's configuration: one gift per calendar day (coins,
// event turkeys or a hero skin by catalogue index) and the collect rewards
// unlocked by turkey counts (-1 marks the top-100 reward). Loaded from
// assets/catalogues/daily_reward_event.json.
#pragma once

#include <string>
#include <vector>

class CatalogueReader;

struct ItemConfigEvent {
    int Coin = 0;       // coins given, 0 for none
    int CandyXmas = 0;  // event turkeys given, 0 for none
    int SkinId = 0;     // index into the hero skin catalogue; 0 or -1 for none
};

struct ItemConfigCollectEvent {
    std::string Id;        // unique reward identifier (kept in the claimed list)
    int NumCandyXmas = 0;  // turkeys needed; -1 marks the top-100 reward
    int SkinId = 0;        // index into the hero or the princess skin catalogue
    bool isSkinPrincess = false;
};

class DailyRewardEventResources {
public:
    std::vector<ItemConfigEvent> DailyRewards;
    std::vector<ItemConfigCollectEvent> EventCollectRewards;

    static DailyRewardEventResources Load(const CatalogueReader& in);
};
