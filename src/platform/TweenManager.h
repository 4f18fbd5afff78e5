// Owns every running top-level tween and advances them once per frame. Tweens
// created during a frame begin measuring time on the next frame; finished and
// killed tweens are dropped at the end of the pass.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Tween.h"

namespace vd {

class TweenManager {
public:
    void Add(const TweenPtr& tween);
    void Update(double dt, double unscaledDt);
    void SetFrame(uint64_t frame) { frame_ = frame; }
    // Kills the tweens whose target is `target`; returns how many.
    int Kill(const void* target, bool complete = false);
    int Complete(const void* target);
    void KillAll(bool complete = false);
    // Kills, without completing, the tweens linked to any of these destroyed objects.
    void KillLinked(const std::vector<const GameObject*>& dead);
    bool IsTweening(const void* target) const;
    int ActiveCount() const;

private:
    std::vector<TweenPtr> tweens_;
    uint64_t frame_ = 0;
};

}  // namespace vd
