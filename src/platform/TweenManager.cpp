#include "platform/TweenManager.h"

#include <algorithm>
#include <utility>

namespace vd {

void TweenManager::Add(const TweenPtr& tween) {
    tween->createdFrame_ = frame_;
    tweens_.push_back(tween);
}

void TweenManager::Update(double dt, double unscaledDt) {
    // Index loop: callbacks may add tweens (appended, and skipped this frame) while we run.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        Tween* t = tweens_[i].get();
        if (!t->active_ || t->parent_ || t->createdFrame_ == frame_) continue;
        t->Advance(t->unscaled_ ? unscaledDt : dt);
    }
    std::erase_if(tweens_, [](const TweenPtr& t) { return !t->active_ || t->parent_; });
}

int TweenManager::Kill(const void* target, bool complete) {
    int n = 0;
    for (size_t i = 0; i < tweens_.size(); ++i) {
        TweenPtr t = tweens_[i];
        if (t->active_ && !t->parent_ && t->target_ == target) {
            t->Kill(complete);
            ++n;
        }
    }
    return n;
}

int TweenManager::Complete(const void* target) {
    int n = 0;
    for (size_t i = 0; i < tweens_.size(); ++i) {
        TweenPtr t = tweens_[i];
        if (t->active_ && !t->parent_ && t->target_ == target) {
            t->Complete();
            ++n;
        }
    }
    return n;
}

void TweenManager::KillAll(bool complete) {
    for (size_t i = 0; i < tweens_.size(); ++i) {
        TweenPtr t = tweens_[i];
        if (t->active_ && !t->parent_) t->Kill(complete);
    }
    std::erase_if(tweens_, [](const TweenPtr& t) { return !t->active_ || t->parent_; });
}

void TweenManager::KillLinked(const std::vector<const GameObject*>& dead) {
    if (dead.empty()) return;
    // Sorted for the tweens' look-ups, in storage kept from call to call: objects are destroyed in
    // large batches (a level's whole tree), and fresh storage each time cost more than the search.
    // A call made from a kill callback finds the storage taken and uses its own.
    static thread_local std::vector<const GameObject*> spare;
    std::vector<const GameObject*> sorted = std::exchange(spare, {});
    sorted.assign(dead.begin(), dead.end());
    std::sort(sorted.begin(), sorted.end());
    for (size_t i = 0; i < tweens_.size(); ++i) {
        TweenPtr t = tweens_[i];
        if (t->active_ && !t->parent_ && t->LinkedToAny(sorted)) t->Kill(false);
    }
    sorted.clear();
    spare = std::move(sorted);
}

bool TweenManager::IsTweening(const void* target) const {
    for (const auto& t : tweens_)
        if (t->active_ && !t->parent_ && t->target_ == target) return true;
    return false;
}

int TweenManager::ActiveCount() const {
    int n = 0;
    for (const auto& t : tweens_)
        if (t->active_ && !t->parent_) ++n;
    return n;
}

}  // namespace vd
