/*
 * Slides an element away from its place and puts it back without animation. Play records the
 * position in positionOrigin if none is set, so that a second Play, from a shifted place, keeps
 * the first record for Reset.
 */
#include "ui/MoveOutAnimation.h"

#include "platform/GameObject.h"
#include "platform/Tweens.h"

void MoveOutAnimation::Play() {
    const vd::Vec3 p = transform().localPosition();
    if (positionOrigin.SqrMagnitude() < 1e-10f) positionOrigin = p.xy();
    vd::Vec2 target = p.xy();
    switch (direction) {
        case DirectionMoveOut::TOP: target.y += offset; break;
        case DirectionMoveOut::RIGHT: target.x += offset; break;
        case DirectionMoveOut::BOTTOM: target.y -= offset; break;
        case DirectionMoveOut::LEFT: target.x -= offset; break;
    }
    vd::Tweens::DOLocalMove(transform(), {target.x, target.y, 0}, duration)
        ->SetEase(ease)
        ->SetDelay(delay)
        ->SetTarget(this);
}

// Running tweens are stopped first, or a slide still under way would move the element off its
// restored place.
void MoveOutAnimation::Reset() {
    vd::Tweens::Kill(this);
    vd::Tweens::Kill(&transform());
    if (positionOrigin.SqrMagnitude() < 1e-10f) return;
    transform().SetLocalPosition({positionOrigin.x, positionOrigin.y, 0});
}

void MoveOutAnimation::OnDestroy() { vd::Tweens::Kill(this); }
