#include "ui/HammerAnimation.h"

#include "platform/GameObject.h"
#include "platform/Tweens.h"

void HammerAnimation::OnEnable() {
    rotationOrigin = transform().rotationZ();
    FetchSetting();
    DoRotation();
}

void HammerAnimation::FetchSetting() {
    const bool forward = direction > 0;
    duration = forward ? durationForward : durationBackward;
    ease = forward ? easeForward : easeBackward;
    angle = forward ? angleForward : angleBackward;
}

void HammerAnimation::DoRotation() {
    if (!gameObject().activeInHierarchy()) return;
    vd::Tweens::DORotateZ(transform(), angle, duration)->SetEase(ease)->SetTarget(this)->OnComplete([this] {
        ChangeRotation();
    });
}

void HammerAnimation::ChangeRotation() {
    if (!gameObject().activeInHierarchy()) return;
    direction = -direction;
    FetchSetting();
    DoRotation();
}

void HammerAnimation::OnDisable() {
    // Completing the swing runs ChangeRotation, which finds the element inactive and stops.
    vd::Tweens::Kill(this, true);
    transform().SetRotationZ(rotationOrigin);
}

void HammerAnimation::OnDestroy() { vd::Tweens::Kill(this); }
