/*
 * Builds the ready-made tweens for transforms, UI elements, sprites and cameras, and passes group
 * operations to the current host's manager. Most factories wrap a getter and a setter through
 * Prop; rotation and punch have their own Tween subclasses, because their path is worked out from
 * the value found at the start. Bind gives these tweens a target, which Kill and Complete match by
 * address, and a link, which ends them when the game object is destroyed. Delayed calls, counters
 * and sequences get neither here.
 */
#include "platform/Tweens.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/GameHost.h"

namespace vd::Tweens {
namespace {

// Ties a tween to a target and its object.
TweenPtr Bind(const std::shared_ptr<Tween>& t, const void* target, GameObject& owner) {
    t->SetTarget(target);
    t->SetLink(&owner);
    return t;
}

// Brings an angle difference into (-180, 180], the shorter way round: 350 becomes -10, -190
// becomes 170, and -180 becomes 180.
float NormalizeDelta(float delta) {
    delta = std::fmod(delta, 360.0f);
    if (delta > 180) delta -= 360;
    if (delta <= -180) delta += 360;
    return delta;
}

// A rotation about z whose end is worked out from the start when the tween starts.
class RotateTweener : public Tween {
public:
    RotateTweener(Transform& t, float to, double duration, RotateMode mode, bool local)
        : Tween(duration), t_(t), to_(to), mode_(mode), local_(local) {}

protected:
    void Startup() override {
        start_ = local_ ? t_.localRotationZ() : t_.rotationZ();
        // From 350 to 10, Fast turns by +20 and ends at 370, while the other branch keeps the full
        // difference of -340. end_ may therefore lie outside 0 to 360, which keeps the
        // interpolation free of jumps.
        const float delta = mode_ == RotateMode::Fast ? NormalizeDelta(to_ - start_) : to_ - start_;
        end_ = start_ + delta;
    }
    void ApplyLocal(double t) override {
        const float p = Evaluate(ease_, duration_ > 0 ? static_cast<float>(t / duration_) : 1.0f);
        const float v = start_ + (end_ - start_) * p;
        if (local_) t_.SetLocalRotationZ(v);
        else t_.SetRotationZ(v);
    }

private:
    // Held by reference: the transform must outlive the tween's last update, which is why the
    // factories link the tween to the owning object.
    Transform& t_;
    float to_, start_ = 0, end_ = 0;
    RotateMode mode_;
    bool local_;
};

// Punch: offsets from the rest scale that alternate in sign and shrink to zero.
class PunchTweener : public Tween {
public:
    PunchTweener(Transform& t, Vec3 punch, double duration, int vibrato, float elasticity)
        : Tween(duration), t_(t), punch_(punch), vibrato_(vibrato), elasticity_(std::clamp(elasticity, 0.0f, 1.0f)) {
        ease_ = Ease::OutQuad;
    }

protected:
    void Startup() override {
        // The scale at the moment of starting is what the punch returns to, so one begun while
        // another tween is scaling the object settles at that in-between scale.
        rest_ = t_.localScale();
        // At least two segments, since the last one leads back to zero and a single one would show
        // no motion. Vibrato 10 over 0.5 s gives 5 segments; with elasticity 0.5 the offsets are
        // 0, 1, -0.4, 0.6, -0.2 and 0 times the punch.
        const int segments = std::max(2, static_cast<int>(vibrato_ * duration_));
        offsets_.assign(1, Vec3{});
        for (int i = 0; i < segments; ++i) {
            if (i == segments - 1) {
                offsets_.push_back(Vec3{});
                break;
            }
            const float decay = 1.0f - static_cast<float>(i) / static_cast<float>(segments);
            const bool back = (i % 2) == 1;
            offsets_.push_back(punch_ * (decay * (back ? -elasticity_ : 1.0f)));
        }
    }
    void ApplyLocal(double t) override {
        const size_t segments = offsets_.size() - 1;
        const double u = duration_ > 0 ? std::clamp(t / duration_, 0.0, 1.0) : 1.0;
        // At u = 1 the product equals the segment count, so k is held at the last segment, where
        // offsets_[k + 1] still exists and within becomes 1.
        size_t k = std::min(segments - 1, static_cast<size_t>(u * static_cast<double>(segments)));
        const float within = static_cast<float>(u * static_cast<double>(segments) - static_cast<double>(k));
        // The curve is applied within each segment and does not read ease_.
        const float e = Evaluate(Ease::OutQuad, within);
        const Vec3 off = offsets_[k] + (offsets_[k + 1] - offsets_[k]) * e;
        // The end writes the stored scale itself, so no rounding error builds up over repeated
        // punches.
        t_.SetLocalScale(u >= 1.0 ? rest_ : rest_ + off);
    }

private:
    Transform& t_;
    Vec3 punch_;
    int vibrato_;
    float elasticity_;
    Vec3 rest_;
    std::vector<Vec3> offsets_;
};

// Runs nothing but its callbacks.
class EmptyTween : public Tween {
public:
    explicit EmptyTween(double duration) : Tween(duration) { ease_ = Ease::Linear; }

protected:
    void ApplyLocal(double) override {}
};

template <typename T>
TweenPtr Prop(const void* target, GameObject& owner, std::function<T()> get, std::function<void(T)> set, T to,
              float duration) {
    return Bind(To<T>(std::move(get), std::move(set), to, duration), target, owner);
}

// A move along one axis (0 = x, 1 = y) of the world or local position.
TweenPtr MoveAxis(Transform& t, int axis, bool local, float to, float d) {
    const auto read = [&t, local] { return local ? t.localPosition() : t.position(); };
    return Prop<float>(
        &t, t.gameObject(), [read, axis] { return axis == 0 ? read().x : read().y; },
        [&t, read, axis, local](float v) {
            // Reads the position afresh on every step and replaces one component, so an x and a y
            // tween can run on the same transform together. A full DOMove writes all components
            // and would compete with them.
            Vec3 p = read();
            (axis == 0 ? p.x : p.y) = v;
            if (local) t.SetLocalPosition(p);
            else t.SetPosition(p);
        },
        to, d);
}
}  // namespace

// The manager keeps a shared pointer, so the tween plays on even if the caller drops the returned
// one.
void Register(const TweenPtr& tween) { GameHost::Current().tweens().Add(tween); }

// Registered while still empty: the manager skips a tween in the frame of its creation, which
// leaves the caller time to fill it.
SequencePtr MakeSequence() {
    auto s = std::make_shared<Sequence>();
    Register(s);
    return s;
}

// The wait is the tween's duration, and the callback runs as its completion. A delay of zero or
// less still waits for the manager's next frame. Without a link, destroying an object the callback
// captures does not cancel the call; the caller can add one with SetLink.
TweenPtr DelayedCall(float delay, std::function<void()> callback, bool unscaled) {
    auto t = std::make_shared<EmptyTween>(std::max(0.0f, delay));
    Register(t);
    t->OnComplete(std::move(callback));
    t->SetUpdate(unscaled);
    return t;
}

TweenPtr DOMove(Transform& t, Vec3 to, float d) {
    return Prop<Vec3>(
        &t, t.gameObject(), [&t] { return t.position(); }, [&t](Vec3 v) { t.SetPosition(v); }, to, d);
}
TweenPtr DOMoveX(Transform& t, float to, float d) { return MoveAxis(t, 0, false, to, d); }
TweenPtr DOMoveY(Transform& t, float to, float d) { return MoveAxis(t, 1, false, to, d); }
TweenPtr DOLocalMove(Transform& t, Vec3 to, float d) {
    return Prop<Vec3>(
        &t, t.gameObject(), [&t] { return t.localPosition(); }, [&t](Vec3 v) { t.SetLocalPosition(v); }, to, d);
}
TweenPtr DOLocalMoveX(Transform& t, float to, float d) { return MoveAxis(t, 0, true, to, d); }
TweenPtr DOLocalMoveY(Transform& t, float to, float d) { return MoveAxis(t, 1, true, to, d); }
TweenPtr DOScale(Transform& t, Vec3 to, float d) {
    return Prop<Vec3>(
        &t, t.gameObject(), [&t] { return t.localScale(); }, [&t](Vec3 v) { t.SetLocalScale(v); }, to, d);
}
// Uniform scaling includes z.
TweenPtr DOScale(Transform& t, float to, float d) { return DOScale(t, Vec3{to, to, to}, d); }

TweenPtr DORotateZ(Transform& t, float to, float d, RotateMode mode) {
    auto tw = std::make_shared<RotateTweener>(t, to, d, mode, false);
    Register(tw);
    return Bind(tw, &t, t.gameObject());
}
TweenPtr DOLocalRotateZ(Transform& t, float to, float d, RotateMode mode) {
    auto tw = std::make_shared<RotateTweener>(t, to, d, mode, true);
    Register(tw);
    return Bind(tw, &t, t.gameObject());
}
TweenPtr DOPunchScale(Transform& t, Vec3 punch, float d, int vibrato, float elasticity) {
    auto tw = std::make_shared<PunchTweener>(t, punch, d, vibrato, elasticity);
    Register(tw);
    return Bind(tw, &t, t.gameObject());
}

TweenPtr DOFade(CanvasGroup& g, float to, float d) {
    return Prop<float>(
        &g, g.gameObject(), [&g] { return g.alpha; }, [&g](float v) { g.alpha = v; }, to, d);
}
// Writes only the alpha, whereas DOColor writes all of the colour including alpha; when both run
// on one image, the later update in a frame decides the alpha.
TweenPtr DOFade(Image& i, float to, float d) {
    return Prop<float>(
        &i, i.gameObject(), [&i] { return i.color.a; }, [&i](float v) { i.color.a = v; }, to, d);
}
TweenPtr DOFade(SpriteRenderer& s, float to, float d) {
    return Prop<float>(
        &s, s.gameObject(), [&s] { return s.color.a; }, [&s](float v) { s.color.a = v; }, to, d);
}
TweenPtr DOColor(Image& i, Color to, float d) {
    return Prop<Color>(
        &i, i.gameObject(), [&i] { return i.color; }, [&i](Color v) { i.color = v; }, to, d);
}
TweenPtr DOColor(SpriteRenderer& s, Color to, float d) {
    return Prop<Color>(
        &s, s.gameObject(), [&s] { return s.color; }, [&s](Color v) { s.color = v; }, to, d);
}
TweenPtr DOFillAmount(Image& i, float to, float d) {
    // Easing curves that overshoot can pass the ends, so 1.1 is stored as 1.
    return Prop<float>(
        &i, i.gameObject(), [&i] { return i.fillAmount; }, [&i](float v) { i.fillAmount = std::clamp(v, 0.0f, 1.0f); },
        to, d);
}
TweenPtr DOSizeDelta(RectTransform& r, Vec2 to, float d) {
    return Prop<Vec2>(
        &r, r.gameObject(), [&r] { return r.sizeDelta; }, [&r](Vec2 v) { r.sizeDelta = v; }, to, d);
}
TweenPtr DOAnchorPos(RectTransform& r, Vec2 to, float d) {
    return Prop<Vec2>(
        &r, r.gameObject(), [&r] { return r.anchoredPosition(); }, [&r](Vec2 v) { r.SetAnchoredPosition(v); }, to, d);
}
TweenPtr DOOrthoSize(Camera& c, float to, float d) {
    return Prop<float>(
        &c, c.gameObject(), [&c] { return c.orthographicSize; }, [&c](float v) { c.orthographicSize = v; }, to, d);
}
TweenPtr DOCounter(int from, int to, float d, std::function<void(int)> set) {
    // Getter and setter share this heap value, as both outlive the call; it begins at `from` and
    // follows the latest count.
    auto value = std::make_shared<int>(from);
    return To<int>([value] { return *value; },
                   [value, set = std::move(set)](int v) {
                       *value = v;
                       if (set) set(v);
                   },
                   to, d);
}

// The target is the component given to the factory: killing by a transform's address leaves a fade
// on the same object's image running. Tweens nested in a sequence are passed over and not counted.
int Kill(const void* target, bool complete) { return GameHost::Current().tweens().Kill(target, complete); }
int Complete(const void* target) { return GameHost::Current().tweens().Complete(target); }
bool IsTweening(const void* target) { return GameHost::Current().tweens().IsTweening(target); }

}  // namespace vd::Tweens
