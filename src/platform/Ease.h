// Easing curves for tweens: each maps the normalised time t in [0, 1] to the
// normalised progress. The Back curves overshoot (OutBack goes past 1 before
// settling; InBack dips below 0 first). Ease::Default is OutQuad.
#pragma once

namespace vd {

enum class Ease {
    Default,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
};

// Progress along `ease` at normalised time t (t is clamped to [0, 1]).
float Evaluate(Ease ease, float t);

}  // namespace vd
