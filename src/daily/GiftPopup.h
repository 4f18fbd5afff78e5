// The progress gift's window: the coin skin picked when the bar filled,
// shown on the hero, given and worn for a rewarded video. Closing it without
// the video forfeits the gift (the bar has already started again).
#pragma once

#include "daily/DailyLayout.h"
#include "platform/Graphics.h"
#include "platform/Text.h"
#include "ui/Popup.h"

class GiftPopup : public Popup {
public:
    DailyLayout::Showcase showcase;  // the skin on the hero, with its name
    vd::GameObject* claimButton = nullptr;

    static Popup* Create(vd::Transform& parent);

    void BeforeShow() override;
    void OnClickClaim();
};
