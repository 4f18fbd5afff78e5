// The home screen's lucky spin button: there only while the Rescue Party
// season runs (its candies are that event's currency), it opens the wheel.
// Creating it raises LuckySpinChanged so that its badge looks at the wheel.
#pragma once

#include "platform/Component.h"

class LuckySpinButton : public vd::Component {
public:
    // Whether the wheel is offered now (the Rescue Party season is on).
    static bool Available();
    void OnClick();

protected:
    void Awake() override;
};
