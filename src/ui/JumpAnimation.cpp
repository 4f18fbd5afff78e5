/*
 * Runs the hop as a loop of tween callbacks: MoveUp, MoveDown, MoveDelay and MoveUp again. With a
 * duration of 0.7 that is 0.35 s up, 0.35 s down and 0.7 s of rest. Every tween has this component
 * as its target, so one Kill in OnDisable breaks the loop.
 */
#include "ui/JumpAnimation.h"

#include "platform/GameObject.h"
#include "platform/Tweens.h"

void JumpAnimation::OnEnable() {
    transform().SetLocalPosition({0, 0, 0});
    sequence_ = vd::Tweens::DelayedCall(delay, [this] { MoveUp(); })->SetTarget(this);
}

void JumpAnimation::MoveUp() {
    vd::Tweens::DOLocalMoveY(transform(), offset, duration / 2)->SetEase(easeOut)->SetTarget(this)->OnComplete([this] {
        MoveDown();
    });
    vd::Tweens::DOScale(transform(), offsetScale, duration / 2)->SetTarget(this);
}

void JumpAnimation::MoveDown() {
    vd::Tweens::DOLocalMoveY(transform(), 0, duration / 2)->SetEase(easeIn)->SetTarget(this)->OnComplete([this] {
        MoveDelay();
    });
    vd::Tweens::DOScale(transform(), 1.0f, duration / 2)->SetTarget(this);
}

void JumpAnimation::MoveDelay() {
    sequence_ = vd::Tweens::DelayedCall(duration, [this] { MoveUp(); })->SetTarget(this);
}

void JumpAnimation::OnDisable() {
    vd::Tweens::Kill(this);
    sequence_.reset();
}

void JumpAnimation::OnDestroy() { vd::Tweens::Kill(this); }
