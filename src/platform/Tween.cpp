/*
 * Plays one tween from its first frame to its end. Advance drives a top-level tween: it uses up
 * the delay, captures start values once through EnsureStarted, adds the frame time to elapsed_ and
 * hands that to Render, which finds the loop and the time within it and calls the subclass's
 * ApplyLocal. Callbacks may kill the tween while it runs, so Advance and Render test active_ again
 * after them. A tween with a parent_ ignores Advance, Complete and Kill.
 */
#include "platform/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vd {
namespace {
// Slack in seconds: summed frame times can fall a hair short of a loop's end, which still counts
// as reached.
constexpr double kEps = 1e-7;
}

template <>
int Tweener<int>::Interpolate(const int& a, const int& b, float p) {
    // In doubles all the way (b - a can pass the int range), and held in range after an overshooting ease.
    const double v = std::nearbyint(static_cast<double>(a) + (static_cast<double>(b) - static_cast<double>(a)) * p);
    return static_cast<int>(std::clamp(v, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

TweenPtr Tween::SetEase(Ease ease) {
    ease_ = ease;
    return shared_from_this();
}
TweenPtr Tween::SetDelay(float seconds) {
    // Refills the countdown too, so a call during play makes Advance wait again.
    delay_ = delayLeft_ = seconds > 0 ? seconds : 0;
    return shared_from_this();
}
TweenPtr Tween::SetLoops(int loops, LoopType type) {
    loops_ = loops == 0 ? 1 : (loops < 0 ? -1 : loops);
    loopType_ = type;
    return shared_from_this();
}
TweenPtr Tween::SetUpdate(bool unscaled) {
    unscaled_ = unscaled;
    return shared_from_this();
}
TweenPtr Tween::SetTarget(const void* target) {
    target_ = target;
    return shared_from_this();
}
TweenPtr Tween::SetLink(GameObject* object) {
    link_ = object;
    return shared_from_this();
}
TweenPtr Tween::OnStart(std::function<void()> cb) {
    onStart_ = std::move(cb);
    return shared_from_this();
}
TweenPtr Tween::OnUpdate(std::function<void()> cb) {
    onUpdate_ = std::move(cb);
    return shared_from_this();
}
TweenPtr Tween::OnStepComplete(std::function<void()> cb) {
    onStepComplete_ = std::move(cb);
    return shared_from_this();
}
TweenPtr Tween::OnComplete(std::function<void()> cb) {
    onComplete_ = std::move(cb);
    return shared_from_this();
}
TweenPtr Tween::OnKill(std::function<void()> cb) {
    onKill_ = std::move(cb);
    return shared_from_this();
}

double Tween::TotalDuration() const {
    if (loops_ < 0) return std::numeric_limits<double>::infinity();
    return duration_ * loops_;
}

int Tween::CompletedLoops() const {
    if (duration_ <= 0) return completed_ ? 1 : 0;
    return static_cast<int>(std::floor((elapsed_ + kEps) / duration_));
}

bool Tween::LinkedToAny(const std::vector<const GameObject*>& dead) const {
    // `dead` is sorted by the manager.
    return link_ && std::binary_search(dead.begin(), dead.end(), static_cast<const GameObject*>(link_));
}

void Tween::EnsureStarted() {
    if (started_) return;
    // Set before the callbacks, so that re-entry cannot capture the start values twice.
    started_ = true;
    Startup();
    if (onStart_) onStart_();
}

void Tween::Render(double elapsed) {
    if (duration_ <= 0) {
        ApplyLocal(0);
        return;
    }
    // Inside the first loop the quotient lies in [0, 1) and its floor is 0: spare the division.
    const double reached = elapsed + kEps;
    // With a duration of 0.5, elapsed 1.2 gives loop 2 and local 0.2.
    int loop = reached >= 0 && reached < duration_ ? 0 : static_cast<int>(std::floor(reached / duration_));
    double local = elapsed - loop * duration_;
    // The very end would fall into a loop past the last, so it is held at the last one's end. Two
    // Yoyo loops of 1 s at elapsed 2 give loop 1, local 1, which directed turns into time 0.
    if (loops_ >= 0 && loop >= loops_) {
        loop = loops_ - 1;
        local = duration_;
    }
    if (local < 0) local = 0;
    const auto directed = [&](int index, double t) {
        return loopType_ == LoopType::Yoyo && (index % 2) == 1 ? duration_ - t : t;
    };
    // A long frame may pass several loops: each gets its end state and step callback in order. The
    // last loop's step is left to Finish.
    while (renderedLoop_ < loop) {
        ApplyLocal(directed(renderedLoop_, duration_));
        if (!active_) return;
        if (onStepComplete_) onStepComplete_();
        if (!active_) return;
        ++renderedLoop_;
        OnLoopRestart();
    }
    ApplyLocal(directed(loop, local));
}

void Tween::Advance(double dt) {
    if (!active_ || paused_ || parent_) return;
    if (delayLeft_ > 0) {
        delayLeft_ -= dt;
        if (delayLeft_ > kEps) return;
        // Time beyond the delay counts as play: 0.1 s left and a 0.25 s frame leave 0.15 s.
        dt = delayLeft_ < 0 ? -delayLeft_ : 0;
        delayLeft_ = 0;
    }
    EnsureStarted();
    if (!active_) return;
    elapsed_ += dt;
    const double total = TotalDuration();
    const bool finished = loops_ >= 0 && elapsed_ + kEps >= total;
    if (finished) elapsed_ = total;
    Render(elapsed_);
    if (!active_) return;
    if (onUpdate_) onUpdate_();
    if (finished && active_) Finish();
}

void Tween::Finish() {
    completed_ = true;
    if (onStepComplete_) onStepComplete_();
    if (onComplete_) onComplete_();
    MarkKilled();
}

void Tween::MarkKilled() {
    // Cleared before onKill_ runs, so a Kill from inside the callback returns at once.
    active_ = false;
    if (onKill_ && !killCallbackDone_) {
        killCallbackDone_ = true;
        auto cb = std::move(onKill_);
        cb();
    }
}

void Tween::Complete() {
    if (!active_ || parent_) return;
    if (loops_ < 0) return;
    const bool wasPaused = paused_;
    paused_ = false;
    delayLeft_ = 0;
    // The extra second carries elapsed_ past the total whatever the rounding, and Advance cuts it
    // back.
    Advance(TotalDuration() - elapsed_ + 1.0);
    paused_ = wasPaused;
}

void Tween::Kill(bool complete) {
    if (!active_ || parent_) return;
    if (complete) Complete();
    if (active_) MarkKilled();
}

}  // namespace vd
