// A bouncing hop: up by `offset` while growing to `offsetScale`, down again,
// a rest of `duration`, and again; it starts over each time it is switched on.
#pragma once

#include "platform/Component.h"
#include "platform/Ease.h"
#include "platform/Tween.h"

class JumpAnimation : public vd::Component {
public:
    float delay = 0;
    float offset = 20;
    float duration = 0.7f;
    float offsetScale = 1.2f;
    vd::Ease easeOut = vd::Ease::OutQuart;
    vd::Ease easeIn = vd::Ease::InOutBack;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void MoveUp();
    void MoveDown();
    void MoveDelay();
    vd::TweenPtr sequence_;
};
