// The daily quest list: one row per quest of today's set and the time left
// until the next set. It is a window of its own (the home screen's Quests
// button opens "DailyQuestPopup") and also a panel of the
// quests-and-achievements window, which fills it itself. Opened as a window,
// it counts the owned skins and runs the daily reset first, so the list is
// always today's.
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
    // The window of its own, for the popup system.
    static Popup* Create(vd::Transform& parent);
    // What opening either quest window does first: the owned skins are reported to the daily
    // quests and the achievements, and the daily quests move on to today's set.
    static void CountBeforeShowing();

    // One row per quest of today's set (the rows are made again).
    void Init();
    void BeforeShow() override;
    // Refreshes every row (the combined window calls it instead of showing the panel).
    void ShowRows();

protected:
    void Update() override;

private:
    // The list's pieces under `parent`: the rows' place and the new-quests countdown.
    void Build(vd::Transform& parent, CoinGeneration* flight);
    bool ownWindow_ = false;  // opened by the popup system, not a panel of the combined window
};
