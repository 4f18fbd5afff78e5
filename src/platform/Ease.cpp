/*
 * Turns a curve and a time into progress with closed-form formulas. Evaluate clamps the time, then
 * picks a polynomial, sine or piecewise expression; only the bounce needs a helper. No state is
 * kept, so calls are independent of each other.
 */
#include "platform/Ease.h"

#include <algorithm>
#include <cmath>

namespace vd {
namespace {
// Makes InBack dip to about -0.1, near t = 0.42.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kHalfPi = 1.57079632679f;

// Four parabolas of equal steepness, each shifted and lifted so that neighbours meet at 1. At t =
// 1/2.75 the first gives 1, and the second gives 7.5625 * (-0.5/2.75)^2 + 0.75 = 1. Changing one
// offset alone makes the curve jump.
float OutBounce(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
}  // namespace

float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kHalfPi);
        case Ease::OutSine: return std::sin(t * kHalfPi);
        case Ease::InOutSine: return -0.5f * (std::cos(2 * kHalfPi * t) - 1);
        case Ease::InQuad: return t * t;
        case Ease::Default:
        case Ease::OutQuad: return -t * (t - 2);
        // Both halves give 0.5 at t = 0.5.
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            const float u = t - 1;
            return u * u * u + 1;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4 * t * t * t;
            // u runs from -1 to 0 over the second half: t = 0.75 gives u = -0.5 and 0.5 * -0.125 +
            // 1 = 0.9375.
            const float u = 2 * t - 2;
            return 0.5f * u * u * u + 1;
        }
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: {
            const float u = t - 1;
            return 1 - u * u * u * u;
        }
        case Ease::InOutQuart: {
            if (t < 0.5f) return 8 * t * t * t * t;
            const float u = t - 1;
            return 1 - 8 * u * u * u * u;
        }
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: {
            const float u = t - 1;
            return u * u * u * u * u + 1;
        }
        case Ease::InOutQuint: {
            if (t < 0.5f) return 16 * t * t * t * t * t;
            const float u = 2 * t - 2;
            return 0.5f * u * u * u * u * u + 1;
        }
        case Ease::InBack: return t * t * ((kBack + 1) * t - kBack);
        case Ease::OutBack: {
            const float u = t - 1;
            return u * u * ((kBack + 1) * u + kBack) + 1;
        }
        case Ease::InOutBack: {
            float u = t * 2;
            if (u < 1) return 0.5f * (u * u * ((kBackInOut + 1) * u - kBackInOut));
            u -= 2;
            return 0.5f * (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2);
        }
        case Ease::OutBounce: return OutBounce(t);
    }
    // Reached only by a value outside the enumerators, which then eases linearly.
    return t;
}

}  // namespace vd
