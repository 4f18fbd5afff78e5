// A pulse: the element's scale grows from the scale it was created with to
// `endValue` and, when `isLoop`, shrinks back and grows again for as long as the
// element lives. Without `isLoop` it grows once and stays.
#pragma once

#include "platform/Component.h"
#include "platform/Ease.h"
#include "platform/Math.h"

class ScaleAnimation : public vd::Component {
public:
    vd::Ease ease = vd::Ease::Linear;
    float duration = 1;
    vd::Vec3 endValue{1.1f, 1.1f, 1.1f};
    bool isLoop = true;
    bool loopOnAwake = true;  // start pulsing by itself when the element starts
    vd::Vec3 startValue{1, 1, 1};

    void StartScale();
    void ResetScale();
    // Take effect from the next grow or shrink.
    void SetEndValue(vd::Vec3 value) { endValue = value; }
    void SetDuration(float seconds) { duration = seconds; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
