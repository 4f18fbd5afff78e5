// The turkey counter at the top of the level screen: the shown turkey total
// (committed turkeys plus those collected in the level being played), the
// point turkeys fly to, and a button that opens the event calendar. It hides
// itself when it is created outside the Thanksgiving season.
#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Text.h"

class TGTurkeyTotal : public vd::Component {
public:
    vd::Text* textTurkeyTotal = nullptr;
    vd::GameObject* Target = nullptr;  // on the level's screen canvas

    void UpdateTurkeyText();
    // The counter's button: clears the level screen's first-open badge and opens the calendar.
    void ShowTGPopup();
    // Where Target sits in the world, seen through the main camera.
    vd::Vec3 TargetWorldPosition() const;

protected:
    void Awake() override;
    void Start() override { UpdateTurkeyText(); }
};
