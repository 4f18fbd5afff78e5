#include "ui/ScaleAnimation.h"

#include "platform/GameObject.h"
#include "platform/Tweens.h"

void ScaleAnimation::Awake() { startValue = transform().localScale(); }

void ScaleAnimation::Start() {
    if (loopOnAwake) StartScale();
}

void ScaleAnimation::StartScale() {
    auto tween = vd::Tweens::DOScale(transform(), endValue, duration)->SetEase(ease)->SetTarget(this);
    if (isLoop) tween->OnComplete([this] { ResetScale(); });
}

void ScaleAnimation::ResetScale() {
    vd::Tweens::DOScale(transform(), startValue, duration)->SetEase(ease)->SetTarget(this)->OnComplete([this] {
        StartScale();
    });
}

void ScaleAnimation::OnDestroy() { vd::Tweens::Kill(this); }
