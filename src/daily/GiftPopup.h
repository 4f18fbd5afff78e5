// The progress gift's window: the coin skin picked when the bar filled (the
// popup's data, a const SkinData*), shown on the hero, given and worn for a rewarded video. Closing it without
// the video forfeits the gift (the bar has already started again).
#pragma once

#include "daily/DailyLayout.h"
#include "platform/Graphics.h"
#include "platform/Signal.h"
#include "platform/Text.h"
#include "ui/Popup.h"

struct SkinData;

class GiftPopup : public Popup {
public:
    DailyLayout::Showcase showcase;  // the skin on the hero, with its name
    vd::GameObject* claimButton = nullptr;
    const SkinData* gift = nullptr;  // the skin on offer; null once given

    static Popup* Create(vd::Transform& parent);
    // Raised once a claimed gift skin is the player's: the hero of a running level puts
    // on its new look (the level flow listens).
    static vd::Signal<>& SkinClaimed();

    void BeforeShow() override;
    void OnClickClaim();
};
