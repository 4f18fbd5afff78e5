/*
 * Two tweens start each other on completion; both are tied to this component, so OnDestroy can
 * kill them before a callback uses the freed object.
 */
#include "ui/WavyAnimation.h"

#include "platform/GameObject.h"
#include "platform/Tweens.h"

void WavyAnimation::Start() {
    originY = transform().localPosition().y;
    MoveUp();
}

void WavyAnimation::MoveUp() {
    vd::Tweens::DOLocalMoveY(transform(), originY + offset, duration)->SetTarget(this)->OnComplete([this] {
        MoveDown();
    });
}

void WavyAnimation::MoveDown() {
    vd::Tweens::DOLocalMoveY(transform(), originY, duration)->SetTarget(this)->OnComplete([this] { MoveUp(); });
}

void WavyAnimation::OnDestroy() { vd::Tweens::Kill(this); }
