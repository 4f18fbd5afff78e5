// A swinging hammer: the element turns to `angleForward` and back to
// `angleBackward`, each way with its own duration and easing, for as long as it
// is active. Switched off, it stops and returns to the rotation it had when it
// was switched on; switched on again, it starts its swing from the beginning.
#pragma once

#include "platform/Component.h"
#include "platform/Ease.h"

class HammerAnimation : public vd::Component {
public:
    float durationForward = 1;
    float durationBackward = 1;
    vd::Ease easeForward = vd::Ease::Linear;
    vd::Ease easeBackward = vd::Ease::Linear;
    float angleForward = 90;
    float angleBackward = 0;

    // The swing under way: +1 towards angleForward, -1 towards angleBackward.
    int direction = 1;
    float duration = 1;
    vd::Ease ease = vd::Ease::Linear;
    float angle = 90;
    float rotationOrigin = 0;  // world rotation when switched on

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void FetchSetting();
    void DoRotation();
    void ChangeRotation();
};
