// Small helpers shared by many screens and rules: time-left texts on the local
// clock, the claim state of an event-calendar day, list shuffling and array
// growth, clearing a container, pointer-in-rectangle tests and the internet
// check. The skeletal-animation helpers live beside them in UtilSkeleton.h.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "common/StateClaimDailyEvent.h"
#include "platform/DateTime.h"
#include "platform/Math.h"
#include "platform/Random.h"

namespace vd {
class Camera;
class RectTransform;
class Transform;
}  // namespace vd

class Util {
public:
    Util() = delete;

    // From now to 23:59:59 of today (not to midnight).
    static vd::TimeSpan TimeBeforeNewDay();
    // TimeBeforeNewDay as "HH:MM:SS" (00:00:00 in the last second of the day).
    static std::string SecondsToTimeFormatBeforeNewDay();
    // From now to the next turn of the game day: the daily features step on whole 24-hour
    // periods since the first start. Zero before the first start is stored.
    static vd::TimeSpan TimeBeforeNextGameDay();
    // A time left as "HH:MM:SS", hours counted on past 24; a span below zero reads 00:00:00.
    static std::string CountdownText(vd::TimeSpan left);
    // "2d 5h" when the span has whole days, else "07:04:09"; negative parts keep their sign.
    static std::string FormatTime(vd::TimeSpan distance);
    // Claim state of calendar day `day` when the player is on `currentDay`, from the time of
    // the last claim (keys::LastTimeClaimDailyEvent) and today's date.
    static StateClaimDailyEvent GetStateItemDaily(int day, int currentDay);

    // Shuffles in place so that every element leaves its place: for i from n-1 down to 1 it
    // swaps element i with one drawn from 0 to i-1, which makes the result a single cycle.
    template <typename T>
    static void Shuffle(std::vector<T>& list) {
        const int n = static_cast<int>(list.size());
        if (n < 2) return;
        for (int i = n - 1; i >= 1; --i) {
            const int j = vd::Random::Range(0, i);
            std::swap(list[static_cast<size_t>(j)], list[static_cast<size_t>(i)]);
        }
    }
    // A new array: `target`'s elements followed by `item`.
    template <typename T>
    static std::vector<T> Add(const std::vector<T>& target, T item) {
        std::vector<T> out;
        out.reserve(target.size() + 1);
        out.insert(out.end(), target.begin(), target.end());
        out.push_back(std::move(item));
        return out;
    }
    // Destroys every child of the container, last child first; they leave the container at once.
    static void Clear(vd::Transform& container);

    // Whether the screen point (z ignored) lies in the rectangle, converted through `camera`
    // (null for an overlay canvas, where screen and canvas coordinates agree).
    static bool Contains(const vd::RectTransform& rect, vd::Vec3 screenPosition, const vd::Camera* camera);
    // True when the device reports no network at all; no server is contacted.
    static bool NotInternet();
};
