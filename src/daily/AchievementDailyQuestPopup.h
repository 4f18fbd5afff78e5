// The quests-and-achievements window: two tabs, today's daily quests and the
// lifetime achievements with their skin ladder. Opened without data it shows
// the daily quests, with any data the achievements. Opening it counts the
// owned skins for both lists and runs the daily reset, so the lists are
// always today's.
#pragma once

#include <string>

#include "daily/AchievementPopup.h"
#include "daily/DailyQuestPopup.h"
#include "ui/Popup.h"

class AchievementDailyQuestPopup : public Popup {
public:
    AchievementPopup* achievementPopup = nullptr;
    DailyQuestPopup* dailyQuestPopup = nullptr;
    vd::GameObject* achievementMarker = nullptr;  // the selected look of each tab
    vd::GameObject* dailyQuestMarker = nullptr;

    static Popup* Create(vd::Transform& parent);

    void BeforeShow() override;
    void OnClickDailyQuestButton();
    void OnClickAchievementButton();
    bool showingAchievements() const;

private:
    // Puts the term on the window's title ribbon.
    void ShowTitle(const std::string& term);
};
