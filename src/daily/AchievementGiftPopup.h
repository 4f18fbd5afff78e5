// The skin ladder's gift: opened with the index of the ladder step reached, it
// gives that step's hero skin (owned at once, the step marked given) and
// offers to wear it.
#pragma once

#include "daily/DailyLayout.h"
#include "platform/Graphics.h"
#include "platform/Text.h"
#include "ui/Popup.h"

struct SkinData;

class AchievementGiftPopup : public Popup {
public:
    DailyLayout::Showcase showcase;  // the skin on the hero, with its name
    vd::GameObject* claimButton = nullptr;
    const SkinData* skin = nullptr;

    static Popup* Create(vd::Transform& parent);

    void BeforeShow() override;
    // Wears the skin and closes.
    void OnClickClaim();
};
