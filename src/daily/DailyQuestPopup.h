// The daily quest list, a panel of the quests-and-achievements window: one
// row per quest of today's set and the time left until the next set.
#pragma once

#include <vector>

#include "daily/DailyQuestItem.h"
#include "platform/Text.h"
#include "ui/CoinGeneration.h"
#include "ui/Popup.h"

class DailyQuestPopup : public Popup {
public:
    vd::Transform* content = nullptr;
    std::vector<DailyQuestItem*> items;
    CoinGeneration* coinGeneration = nullptr;
    vd::Text* txtNewQuests = nullptr;  // "New quests in 05:12:33"

    // Builds the panel under `parent`.
    static DailyQuestPopup* CreatePanel(vd::Transform& parent, CoinGeneration* flight);

    // One row per quest of today's set (the rows are made again).
    void Init();
    void BeforeShow() override;
    // Refreshes every row (the combined window calls it instead of showing the panel).
    void ShowRows();

protected:
    void Update() override;
};
