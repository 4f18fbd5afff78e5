/*
 * Plays tweens, callbacks and gaps from one list ordered by start time. Tweens and callbacks enter
 * through Add, which also moves the end of the timeline and the place where Join puts the next
 * item. ApplyLocal renders the nested tweens for a given time, then fires what that time has
 * reached and marks it done; OnLoopRestart clears those marks for another pass.
 */
#include "platform/Sequence.h"

#include <algorithm>
#include <cmath>

namespace vd {
namespace {
constexpr double kEps = 1e-7;

// The length of a nested tween on its parent's timeline: its delay and all its loops
// (a nested tween that would loop without end plays once).
double SpanOf(double delay, double total, double duration) { return delay + (std::isinf(total) ? duration : total); }
}  // namespace

SequencePtr Sequence::Self() { return std::static_pointer_cast<Sequence>(shared_from_this()); }

void Sequence::Add(double at, Item item) {
    // Keep the items ordered by their place on the timeline, stable for equal places.
    auto pos =
        std::upper_bound(items_.begin(), items_.end(), at, [](double value, const Item& i) { return value < i.at; });
    item.at = at;
    double end = at;
    if (item.tween) {
        Tween& t = *item.tween;
        // The building methods ignore a tween that has a parent, so it cannot sit in two timelines
        // or twice in one.
        t.parent_ = this;
        end = at + SpanOf(t.delay_, t.TotalDuration(), t.duration_);
    }
    items_.insert(pos, std::move(item));
    lastStart_ = at;
    // A joined or inserted item may end before the present end: a 1 s tween joined to a 3 s one
    // leaves the length at 3.
    duration_ = std::max(duration_, end);
}

SequencePtr Sequence::Append(const TweenPtr& tween) {
    if (tween && !tween->parent_ && tween.get() != this) Add(duration_, Item{0, tween, {}, false, false});
    return Self();
}
SequencePtr Sequence::Join(const TweenPtr& tween) {
    if (tween && !tween->parent_ && tween.get() != this) Add(lastStart_, Item{0, tween, {}, false, false});
    return Self();
}
SequencePtr Sequence::Insert(float atSeconds, const TweenPtr& tween) {
    if (tween && !tween->parent_ && tween.get() != this)
        Add(std::max(0.0f, atSeconds), Item{0, tween, {}, false, false});
    return Self();
}
SequencePtr Sequence::AppendInterval(float seconds) {
    // A gap is no item, but it counts as the last start: a Join after it plays during the gap.
    lastStart_ = duration_;
    duration_ += std::max(0.0f, seconds);
    return Self();
}
SequencePtr Sequence::PrependInterval(float seconds) {
    const double s = std::max(0.0f, seconds);
    // Each item moves by the same amount, so the list stays sorted without a new search.
    for (Item& i : items_) i.at += s;
    duration_ += s;
    lastStart_ += s;
    return Self();
}
SequencePtr Sequence::AppendCallback(std::function<void()> callback) {
    Add(duration_, Item{0, nullptr, std::move(callback), false, false});
    return Self();
}
SequencePtr Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    Add(std::max(0.0f, atSeconds), Item{0, nullptr, std::move(callback), false, false});
    return Self();
}

void Sequence::ApplyLocal(double t) {
    // First move every nested tween to its place at time t, then run, in timeline
    // order, the callbacks and nested completions that t has reached.
    struct Due {
        double at;
        size_t index;
    };
    std::vector<Due> due;
    for (size_t k = 0; k < items_.size(); ++k) {
        Item& item = items_[k];
        if (!item.tween) {
            if (!item.done && t + kEps >= item.at) due.push_back({item.at, k});
            continue;
        }
        Tween& tw = *item.tween;
        const double begin = item.at + tw.delay_;
        const double end = item.at + SpanOf(tw.delay_, tw.TotalDuration(), tw.duration_);
        if (t + kEps >= begin) {
            if (!item.started) {
                item.started = true;
                tw.EnsureStarted();
            }
            // Held at the tween's span once t is past its end, so it goes on rendering its final
            // state.
            const double local = std::min(t - begin, end - begin);
            tw.elapsed_ = std::max(0.0, local);
            tw.Render(tw.elapsed_);
            if (!item.done && t + kEps >= end) due.push_back({end, k});
        } else if (item.started) {
            // Time has moved back before this tween's begin, so it shows its opening state again.
            // One that has not started is left alone.
            tw.elapsed_ = 0;
            tw.Render(0);
        }
        if (!active_) return;
    }
    // Items are listed by start, but a tween falls due at its end. If one step reaches both a 2 s
    // tween placed at 0 and a callback at 1, the callback must run first.
    std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.at < b.at; });
    for (const Due& d : due) {
        Item& item = items_[d.index];
        if (item.done) continue;
        // Set before any handler runs, so a handler that leads back into ApplyLocal does not fire
        // this item twice.
        item.done = true;
        if (item.callback) {
            auto cb = item.callback;  // the callback may kill or rebuild this sequence
            cb();
        } else if (item.tween) {
            Tween& tw = *item.tween;
            tw.completed_ = true;
            if (tw.onStepComplete_) tw.onStepComplete_();
            if (tw.onComplete_) tw.onComplete_();
        }
        if (!active_) return;
    }
}

void Sequence::OnLoopRestart() {
    // Goes backwards so that the earliest tween renders last. If one tween moves a value from 0 to
    // 5 and the next from 5 to 9, the value ends at 0, ready for the new pass.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        it->done = false;
        if (it->tween && it->started) {
            it->tween->completed_ = false;
            it->tween->renderedLoop_ = 0;
            it->tween->elapsed_ = 0;
            it->tween->Render(0);
        }
    }
}

bool Sequence::LinkedToAny(const std::vector<const GameObject*>& dead) const {
    if (Tween::LinkedToAny(dead)) return true;
    for (const Item& i : items_)
        if (i.tween && i.tween->LinkedToAny(dead)) return true;
    return false;
}

}  // namespace vd
