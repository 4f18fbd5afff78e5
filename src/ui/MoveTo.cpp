#include "ui/MoveTo.h"

#include "platform/GameObject.h"
#include "platform/Tweens.h"

void MoveTo::Start() {
    vd::Tweens::DelayedCall(
        Delay,
        [this] {
            const vd::Vec3 from = transform().localPosition();
            vd::Tweens::DOLocalMove(transform(), from + Offset, Duration)->SetEase(vd::Ease::Linear)->SetTarget(this);
        })
        ->SetTarget(this)
        ->SetLink(&gameObject());
}

void MoveTo::OnDestroy() { vd::Tweens::Kill(this); }
