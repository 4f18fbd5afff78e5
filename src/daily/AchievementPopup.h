// The achievements list, a panel of the quests-and-achievements window: the
// achievements a page at a time, and above them the ladder of skins given
// for numbers of claimed achievements, with its bar ("12/39") and a done mark
// on each skin already given. When a claim brings the count to a ladder step
// not yet given, the step's gift window opens.
#pragma once

#include <vector>

#include "daily/AchievementItem.h"
#include "platform/Graphics.h"
#include "platform/Text.h"
#include "ui/CoinGeneration.h"
#include "ui/Popup.h"

class AchievementPopup : public Popup {
public:
    static constexpr int kRowsPerPage = 4;
    vd::Transform* content = nullptr;
    std::vector<AchievementItem*> items;
    CoinGeneration* coinGeneration = nullptr;
    vd::Image* progress = nullptr;
    vd::Text* txtProgress = nullptr;       // localised, VALUE = "claimed/total"
    std::vector<vd::Image*> targetImages;  // one per ladder step
    std::vector<vd::GameObject*> targetDones;
    vd::Text* txtPage = nullptr;
    Popup* owner = nullptr;  // the window this panel sits in
    int page = 0;

    static AchievementPopup* CreatePanel(vd::Transform& parent, CoinGeneration* flight);

    // Makes one row per achievement; `owner` is closed when a ladder gift opens.
    void Init(Popup* owner);
    void BeforeShow() override;
    void ShowRows();
    void UpdateProgress(bool hasAnimation);
    void ShowPage(int page);
    int PageCount() const;

private:
    void CheckLadderGift(int claimed);
};
