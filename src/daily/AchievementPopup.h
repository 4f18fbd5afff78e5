// The achievements list: the achievements a page at a time, and above them
// the ladder of skins given for numbers of claimed achievements, with its bar
// ("12/39") and a done mark on each skin already given. When a claim brings
// the count to a ladder step not yet given, the step's gift window opens and
// the window the list sits in closes. It is a window of its own, "Trophies"
// (the home screen's Trophies button opens "AchievementPopup"), and also a
// panel of the quests-and-achievements window, which fills it itself.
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
    // The window of its own, for the popup system.
    static Popup* Create(vd::Transform& parent);

    // Makes one row per achievement; `owner` is closed when a ladder gift opens.
    void Init(Popup* owner);
    void BeforeShow() override;
    void ShowRows();
    void UpdateProgress(bool hasAnimation);
    void ShowPage(int page);
    int PageCount() const;

private:
    // The list's pieces under `parent`: the ladder, the rows' place and the pager.
    void Build(vd::Transform& parent, CoinGeneration* flight);
    void CheckLadderGift(int claimed);
    bool ownWindow_ = false;  // opened by the popup system, not a panel of the combined window
};
