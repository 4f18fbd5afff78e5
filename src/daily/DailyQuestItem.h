// One row of the daily quest list: a quest of today's set with its progress,
// its coin bonus and its claim button.
#pragma once

#include "daily/QuestRow.h"
#include "data/DailyQuestResources.h"
#include "platform/Component.h"

class DailyQuestPopup;

class DailyQuestItem : public vd::Component {
public:
    QuestRow row;
    DailyQuestDayItem* item = nullptr;
    DailyQuestPopup* popup = nullptr;

    // Refreshes the row from the quest's stored state.
    void Reset();
    // Pays the bonus with a coin flight and marks the quest claimed (once).
    void OnClickClaim();
};
