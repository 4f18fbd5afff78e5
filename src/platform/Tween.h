// Tweens: values animated over time by an easing curve, with a delay, loops,
// callbacks and a target for killing them as a group. Every tween is owned by
// the host's TweenManager and updated once a frame after the components'
// Update; the time a tween measures starts on the frame after it was created.
// Configure a tween by chaining: Tweens::DOMove(t, p, 1)->SetEase(Ease::OutBack)
// ->OnComplete(...). A tween linked to a game object (SetLink; the transform
// factories do it) is killed, without completing, when that object is destroyed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Ease.h"

namespace vd {

class GameObject;
class Tween;
class Sequence;
using TweenPtr = std::shared_ptr<Tween>;
using SequencePtr = std::shared_ptr<Sequence>;

enum class LoopType { Restart, Yoyo };

class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween() = default;

    TweenPtr SetEase(Ease ease);
    TweenPtr SetDelay(float seconds);
    // loops: how many times to play (-1: without end).
    TweenPtr SetLoops(int loops, LoopType type = LoopType::Restart);
    // Unscaled tweens run on real frame time, also while the time scale is 0.
    TweenPtr SetUpdate(bool unscaled);
    TweenPtr SetTarget(const void* target);
    TweenPtr SetLink(GameObject* object);
    TweenPtr OnStart(std::function<void()> callback);
    TweenPtr OnUpdate(std::function<void()> callback);
    // After each loop, before OnComplete on the last one.
    TweenPtr OnStepComplete(std::function<void()> callback);
    TweenPtr OnComplete(std::function<void()> callback);
    TweenPtr OnKill(std::function<void()> callback);

    // Stops the tween; with `complete`, first sends it to its end and runs its completion
    // steps (a tween that loops without end is only stopped).
    void Kill(bool complete = false);
    // Sends the tween to its end now, running every callback it would have run on the way.
    void Complete();
    void Pause() { paused_ = true; }
    void Play() { paused_ = false; }

    bool IsActive() const { return active_; }
    bool IsPlaying() const { return active_ && !paused_; }
    bool IsComplete() const { return completed_; }
    // Length of one loop in seconds, without the delay.
    float Duration() const { return static_cast<float>(duration_); }
    // Time played so far, over all loops, without the delay.
    float Elapsed() const { return static_cast<float>(elapsed_); }
    int CompletedLoops() const;
    const void* target() const { return target_; }
    GameObject* link() const { return link_; }
    Ease ease() const { return ease_; }
    bool unscaled() const { return unscaled_; }
    bool IsNested() const { return parent_ != nullptr; }

protected:
    explicit Tween(double duration) : duration_(duration) {}
    // Captures start values the first time the tween plays.
    virtual void Startup() {}
    // Puts the animated value where it is at time t (0 to Duration) of one loop.
    virtual void ApplyLocal(double t) = 0;
    // A new loop begins (sequences re-arm their callbacks and rewind their children).
    virtual void OnLoopRestart() {}
    // True when this tween or a nested one is linked to an object in `dead`.
    virtual bool LinkedToAny(const std::vector<const GameObject*>& dead) const;

    // Shared by top-level updates and by sequences that drive nested tweens.
    void EnsureStarted();
    void Render(double elapsed);
    double TotalDuration() const;  // all loops; infinite for endless loops

    double duration_;
    Ease ease_ = Ease::Default;

private:
    friend class TweenManager;
    friend class Sequence;
    // Advances a top-level tween by one frame; returns false once it is no longer active.
    void Advance(double dt);
    void Finish();
    void MarkKilled();

    double delay_ = 0;
    double delayLeft_ = 0;
    double elapsed_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    int renderedLoop_ = 0;
    bool unscaled_ = false;
    bool paused_ = false;
    bool started_ = false;
    bool active_ = true;
    bool completed_ = false;
    bool killCallbackDone_ = false;
    uint64_t createdFrame_ = 0;
    const void* target_ = nullptr;
    GameObject* link_ = nullptr;
    Sequence* parent_ = nullptr;
    std::function<void()> onStart_, onUpdate_, onStepComplete_, onComplete_, onKill_;
};

// A tween of one value of type T between a start (read when the tween starts)
// and an end, through a getter and a setter.
template <typename T>
class Tweener : public Tween {
public:
    Tweener(std::function<T()> getter, std::function<void(T)> setter, T end, double duration)
        : Tween(duration), getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

    // The end is read as an offset from the start value.
    std::shared_ptr<Tweener<T>> SetRelative() {
        relative_ = true;
        return std::static_pointer_cast<Tweener<T>>(shared_from_this());
    }
    // Jumps to the given value now and tweens back to the current one.
    std::shared_ptr<Tweener<T>> From(T from) {
        end_ = getter_();
        start_ = from;
        fromSet_ = true;
        setter_(from);
        return std::static_pointer_cast<Tweener<T>>(shared_from_this());
    }
    T StartValue() const { return start_; }
    T EndValue() const { return end_; }

protected:
    void Startup() override {
        if (!fromSet_) start_ = getter_();
        if (relative_) end_ = start_ + end_;
    }
    void ApplyLocal(double t) override {
        const float p = Evaluate(ease_, duration_ > 0 ? static_cast<float>(t / duration_) : 1.0f);
        setter_(Interpolate(start_, end_, p));
    }
    static T Interpolate(const T& a, const T& b, float p);

    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T start_{};
    T end_;
    bool relative_ = false;
    bool fromSet_ = false;
};

template <typename T>
T Tweener<T>::Interpolate(const T& a, const T& b, float p) {
    return a + (b - a) * p;
}
// Integer counters round to the nearest value (halves to even).
template <>
int Tweener<int>::Interpolate(const int& a, const int& b, float p);

}  // namespace vd
