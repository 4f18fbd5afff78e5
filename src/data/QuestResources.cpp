/*
 * Reads the level goals, turning each condition name into its number, and finds a goal by that
 * number with a linear search.
 */
#include "data/QuestResources.h"

#include "data/CatalogueReader.h"

const std::vector<std::string_view>& QuestResources::ConditionNames() {
    // The position is the value: KillAll is 0, SavePrincess 2, KillFire 14. A name inserted in the
    // middle would shift those behind it away from the level's enumeration.
    static const std::vector<std::string_view> names = {
        "KillAll",    "CollectChest",    "SavePrincess", "CollectGold",    "KillDemon",
        "KillDragon", "KillGhost",       "KillWolf",     "KillBear",       "KillBone",
        "KillYeti",   "KillPoliceStick", "KillSpider",   "KillDragonGold", "KillFire"};
    return names;
}

QuestResources QuestResources::Load(const CatalogueReader& in) {
    std::vector<std::pair<std::string_view, int32_t>> names;
    for (size_t i = 0; i < ConditionNames().size(); ++i)
        names.emplace_back(ConditionNames()[i], static_cast<int32_t>(i));
    QuestResources r;
    in.Each("QuestDatas", [&](const CatalogueReader& q, int) {
        QuestData d;
        d.Condition = q.Enum("Condition", names);
        d.Quest = q.String("Quest");
        d.Sprite = q.String("Sprite", "");
        d.SpriteSquare = q.String("SpriteSquare", "");
        r.QuestDatas.push_back(std::move(d));
    });
    return r;
}

// The pointer goes into QuestDatas, so it holds only while that vector is unchanged.
const QuestData* QuestResources::GetQuestByCondition(int32_t condition) const {
    for (const QuestData& q : QuestDatas)
        if (q.Condition == condition) return &q;
    return nullptr;
}
