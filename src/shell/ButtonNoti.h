// The red dot on a button that says something waits for the player there (a
// reward to claim, a castle stage to afford, a free spin). Each NotiType has
// one rule over the player's data and the catalogues. The badge is checked
// each time its button becomes active and whenever coins, the back-end
// identity, medals, a spin or an event claim change; badges whose inputs
// change without one of those (a claimed quest) are refreshed by the screen
// that changes them, or when the button is shown again.
#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "shell/NotiType.h"

class ButtonNoti : public vd::Component {
public:
    NotiType notiType = NotiType::Universe;
    vd::GameObject* noti = nullptr;  // the badge picture; may be absent

    // Evaluates the rule and shows or hides the badge.
    void CheckNoti();
    // The rule of one kind: true when the badge is to be shown.
    static bool HasNoti(NotiType type);
    // Checks every badge in the loaded scenes (after a screen changed what they read).
    static void CheckAll();

protected:
    void Awake() override;
    void OnEnable() override { CheckNoti(); }
};
