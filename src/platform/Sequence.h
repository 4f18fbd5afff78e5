// A timeline of tweens, intervals and callbacks played as one tween. Append
// places an item at the current end, Join at the start of the item added last,
// Insert at a given time. Nested tweens are driven by the sequence only: their
// start values are read when the sequence reaches them, and their OnComplete
// runs when it passes their end. Callbacks and nested completions that fall in
// one frame run in timeline order.
#pragma once

#include <functional>
#include <vector>

#include "platform/Tween.h"

namespace vd {

class Sequence : public Tween {
public:
    Sequence() : Tween(0) { ease_ = Ease::Linear; }

    SequencePtr Append(const TweenPtr& tween);
    SequencePtr Join(const TweenPtr& tween);
    SequencePtr Insert(float atSeconds, const TweenPtr& tween);
    SequencePtr AppendInterval(float seconds);
    SequencePtr PrependInterval(float seconds);
    SequencePtr AppendCallback(std::function<void()> callback);
    SequencePtr InsertCallback(float atSeconds, std::function<void()> callback);

protected:
    void ApplyLocal(double t) override;
    void OnLoopRestart() override;
    bool LinkedToAny(const std::vector<const GameObject*>& dead) const override;

private:
    struct Item {
        double at = 0;
        TweenPtr tween;                  // null for a callback
        std::function<void()> callback;  // for a callback item
        bool started = false;
        bool done = false;
    };
    SequencePtr Self();
    void Add(double at, Item item);

    std::vector<Item> items_;
    double lastStart_ = 0;
};

}  // namespace vd
