// The castle screen: one row per castle of the current world with the stage
// it has reached (stars), the next stage's picture and price, and the build or
// upgrade button while the coins suffice (a greyed button when they do not).
// Building pays, closes the screen and lets the world screen play the build.
#pragma once

#include <vector>

#include "data/UniverseResources.h"
#include "platform/Graphics.h"
#include "platform/Text.h"
#include "ui/Popup.h"

class CastlePopup;

// One castle's row.
class Castle : public vd::Component {
public:
    vd::Image* progress = nullptr;  // filled bar
    vd::Image* from = nullptr;      // the stage built last
    vd::Image* to = nullptr;        // the stage to build next (the last one when complete)
    vd::GameObject* buildButton = nullptr;
    vd::GameObject* upgradeButton = nullptr;
    vd::GameObject* disableButton = nullptr;
    vd::Text* cost = nullptr;
    std::vector<vd::Text*> costMirrors;  // the same price on the upgrade and disabled buttons
    vd::GameObject* right = nullptr;     // price and button
    vd::GameObject* doneIcon = nullptr;
    std::vector<vd::Image*> starActives;  // one per stage; the first ones are used
    vd::GameObject* arrow = nullptr;

    int index = 0;
    const CastleResources* castle = nullptr;
    CastlePopup* castlePopup = nullptr;
    const CastleData* castleData = nullptr;  // the next stage
    const WorldResources* worldCurrent = nullptr;

    // Fills the row for castle `index` of the world; a world without that castle hides the row.
    void Init(int index, CastlePopup* castlePopup, const WorldResources* worldCurrent);
    void Reset();
    void HideAll();
    void OnClickBuildOrUpgrade();
};

class CastlePopup : public Popup {
public:
    static constexpr float kRowStep = 156;  // canvas units between two rows
    std::vector<Castle*> castles;           // one row per castle slot
    const WorldResources* worldCurrent = nullptr;

    void BeforeShow() override;
};
