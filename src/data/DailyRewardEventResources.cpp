/*
 * Loads two independent reward lists in file order, stopping at the first bad entry. In
 * DailyRewards an absent number counts as 0, while EventCollectRewards must state its Id, count
 * and skin.
 */
#include "data/DailyRewardEventResources.h"

#include <set>

#include "data/CatalogueReader.h"

DailyRewardEventResources DailyRewardEventResources::Load(const CatalogueReader& in) {
    DailyRewardEventResources r;
    in.Each("DailyRewards", [&](const CatalogueReader& d, int) {
        ItemConfigEvent e;
        e.Coin = d.Int("Coin", 0);
        e.CandyXmas = d.Int("CandyXmas", 0);
        e.SkinId = d.Int("SkinId", 0);
        // -1 and 0 are both accepted besides a skin index; -2 and below stop the load.
        if (e.SkinId < -1) d.Fail("SkinId", "expected a skin index, 0 or -1");
        r.DailyRewards.push_back(e);
    });
    std::set<std::string> ids;
    in.Each("EventCollectRewards", [&](const CatalogueReader& d, int) {
        ItemConfigCollectEvent e;
        e.Id = d.String("Id");
        if (e.Id.empty()) d.Fail("Id", "must not be empty");
        // Ids must be unique within this list; a repeated one is reported at its second use.
        if (!ids.insert(e.Id).second) d.Fail("Id", "\"" + e.Id + "\" is used twice");
        e.NumCandyXmas = d.Int("NumCandyXmas");
        if (e.NumCandyXmas < -1) d.Fail("NumCandyXmas", "expected a turkey count or -1");
        e.SkinId = d.Int("SkinId");
        // Unlike in DailyRewards, -1 is refused here.
        if (e.SkinId < 0) d.Fail("SkinId", "expected a skin index");
        e.isSkinPrincess = d.Bool("isSkinPrincess", false);
        r.EventCollectRewards.push_back(e);
    });
    return r;
}
