// The gift-code skin's window: shows the skin on the hero; claiming gives it
// and wears it.
#pragma once

#include "daily/DailyLayout.h"
#include "ui/Popup.h"

struct SkinData;

class GiftcodeGiftPopup : public Popup {
public:
    DailyLayout::Showcase showcase;
    vd::GameObject* claimButton = nullptr;
    const SkinData* skinData = nullptr;

    static Popup* Create(vd::Transform& parent);

    void BeforeShow() override;
    void OnClickClaimButton();
};
