// Factories for the tweens the game uses, named after what they animate. Each
// registers the new tween with the current host and returns it for chaining.
// Transform and component tweens take the transform or component as their
// target (so Kill(&transform) stops them) and are linked to its object.
#pragma once

#include <functional>
#include <memory>

#include "platform/Camera.h"
#include "platform/Graphics.h"
#include "platform/Math.h"
#include "platform/Sequence.h"
#include "platform/Transform.h"
#include "platform/Tween.h"

namespace vd {

enum class RotateMode {
    Fast,           // the shortest way to the end angle
    FastBeyond360,  // from the current angle by the full difference (360 makes a whole turn)
};

namespace Tweens {

void Register(const TweenPtr& tween);

template <typename T>
std::shared_ptr<Tweener<T>> To(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
    auto t = std::make_shared<Tweener<T>>(std::move(getter), std::move(setter), end, duration);
    Register(t);
    return t;
}

SequencePtr MakeSequence();
// A tween that animates nothing and runs `callback` after `delay` seconds.
TweenPtr DelayedCall(float delay, std::function<void()> callback, bool unscaled = false);

TweenPtr DOMove(Transform& t, Vec3 to, float duration);
TweenPtr DOMoveX(Transform& t, float to, float duration);
TweenPtr DOMoveY(Transform& t, float to, float duration);
TweenPtr DOLocalMove(Transform& t, Vec3 to, float duration);
TweenPtr DOLocalMoveX(Transform& t, float to, float duration);
TweenPtr DOLocalMoveY(Transform& t, float to, float duration);
TweenPtr DOScale(Transform& t, Vec3 to, float duration);
TweenPtr DOScale(Transform& t, float to, float duration);
TweenPtr DORotateZ(Transform& t, float toDegrees, float duration, RotateMode mode = RotateMode::Fast);
TweenPtr DOLocalRotateZ(Transform& t, float toDegrees, float duration, RotateMode mode = RotateMode::Fast);
// Shakes the scale by `punch` and back to rest: `vibrato` oscillations per second,
// `elasticity` (0 to 1) how far it swings back past the rest scale.
TweenPtr DOPunchScale(Transform& t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);

TweenPtr DOFade(CanvasGroup& g, float to, float duration);
TweenPtr DOFade(Image& i, float to, float duration);
TweenPtr DOFade(SpriteRenderer& s, float to, float duration);
TweenPtr DOColor(Image& i, Color to, float duration);
TweenPtr DOColor(SpriteRenderer& s, Color to, float duration);
TweenPtr DOFillAmount(Image& i, float to, float duration);
TweenPtr DOSizeDelta(RectTransform& r, Vec2 to, float duration);
TweenPtr DOAnchorPos(RectTransform& r, Vec2 to, float duration);
TweenPtr DOOrthoSize(Camera& c, float to, float duration);
// Counts an integer from `from` to `to`, calling `set` with each value.
TweenPtr DOCounter(int from, int to, float duration, std::function<void(int)> set);

// Kills the tweens whose target is `target` (completing them first when asked).
int Kill(const void* target, bool complete = false);
int Complete(const void* target);
bool IsTweening(const void* target);

}  // namespace Tweens
}  // namespace vd
