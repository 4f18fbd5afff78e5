// One row of the achievements list: an achievement with its progress, its
// coin bonus and its claim button.
#pragma once

#include "daily/QuestRow.h"
#include "data/AchievementResources.h"
#include "platform/Component.h"

class AchievementPopup;

class AchievementItem : public vd::Component {
public:
    QuestRow row;
    AchievementData* data = nullptr;
    AchievementPopup* popup = nullptr;

    void Reset();
    // Pays the bonus with a coin flight, marks the achievement claimed (once) and, when the
    // coins have landed, moves the ladder bar.
    void OnClickClaim();
};
