// The goal shown at the start of a level for each win condition: a text and two
// pictures. Conditions are kept as the integer value of the level's condition
// enumeration, so any enumeration with those values can look an entry up.
// Loaded from assets/catalogues/quests.json (conditions written by name).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class CatalogueReader;

struct QuestData {
    int32_t Condition = 0;  // value of the level's win condition
    std::string Quest;      // goal text
    std::string Sprite;
    std::string SpriteSquare;
};

class QuestResources {
public:
    std::vector<QuestData> QuestDatas;

    static QuestResources Load(const CatalogueReader& in);
    // The names of the win conditions in value order, as catalogue files write them.
    static const std::vector<std::string_view>& ConditionNames();

    // The first entry for that condition, or null.
    const QuestData* GetQuestByCondition(int32_t condition) const;
    template <typename E, typename = std::enable_if_t<std::is_enum_v<E>>>
    const QuestData* GetQuestByCondition(E condition) const {
        return GetQuestByCondition(static_cast<int32_t>(condition));
    }
};
