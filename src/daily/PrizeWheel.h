// A prize wheel that any screen can reuse (the everyday lucky spin, a seasonal
// wheel): a disc of N segments, each winning for a range of the drawn number.
// Spin() draws a whole number r in [drawMin, drawMax], picks the first segment
// whose range holds r, and turns the disc by whole turns plus the segment's
// place, so that the drawn segment stops under the pointer at the top. The
// timing (seconds, whole turns, the small random offset, the easing) is data.
// While the disc turns, onTick runs each time a segment border passes the
// pointer (the pointer's click). The wheel knows nothing of what a segment
// pays: the owner maps the index it gets back to its own prizes.
//
// Geometry: at rotation 0 segment i is centred at 90 - 180/N - 360 i / N
// degrees (counter-clockwise from the right). Stopping at
// -turns * 360 + i * 360 / N + jitter brings its centre to 90 - 180/N + jitter;
// with 8 segments and a jitter of 10 to 35 degrees, 77.5 to 102.5 degrees:
// within 12.5 degrees of straight up.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ease.h"
#include "platform/Signal.h"
#include "platform/Transform.h"
#include "platform/Tween.h"

// The numbers for which a segment wins: from <= r <= to.
struct ProbabilityRange {
    int from = 0;
    int to = 0;
    bool Contains(int r) const { return from <= r && r <= to; }
};

// How a spin moves: its length, whole turns, the random offset inside the
// segment and the easing.
struct WheelTiming {
    float seconds = 3;
    int turns = 5;
    float jitterMin = 10;  // degrees
    float jitterMax = 35;
    vd::Ease ease = vd::Ease::OutCubic;
};

class PrizeWheel : public vd::Component {
public:
    vd::Transform* disc = nullptr;         // the part that turns; segments are its children
    std::vector<ProbabilityRange> ranges;  // one per segment, in wheel order
    WheelTiming timing;
    int drawMin = 0;
    int drawMax = 99;
    vd::Signal<> ticked;  // a segment border passed the pointer

    // The first segment whose range holds r, or -1.
    static int Pick(const std::vector<ProbabilityRange>& ranges, int r);
    // Empty when every number of [lo, hi] is held by exactly one range and no range reaches
    // outside it; otherwise what is wrong, e.g. "17 is in no range".
    static std::string CheckCover(const std::vector<ProbabilityRange>& ranges, int lo, int hi);
    // The disc's final rotation (degrees, negative: clockwise) that stops segment `index`.
    float StopAngle(int index, float jitter) const;
    // Where segment i's centre sits at rotation 0, in degrees.
    float SegmentAngle(int index) const;
    // Places the segment objects around the disc at `radius`, each turned to face outwards.
    void Layout(const std::vector<vd::Transform*>& segments, float radius) const;

    // Draws, turns, and calls onStopped with the index that stopped under the pointer.
    // `adjust` may replace the drawn index before the disc turns (a prize no longer
    // available). Returns the index, or -1 when the wheel is already turning or no range
    // holds the drawn number (nothing turns then).
    int Spin(std::function<void(int index)> onStopped, std::function<int(int drawn)> adjust = {});
    // Same with a chosen number instead of a random one (tests, replays).
    int SpinWith(int r, float jitter, std::function<void(int index)> onStopped,
                 std::function<int(int drawn)> adjust = {});
    bool spinning() const { return spinning_; }
    // Segments in the wheel (the number of ranges).
    int Count() const { return static_cast<int>(ranges.size()); }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    float SegmentDegrees() const { return ranges.empty() ? 360.0f : 360.0f / static_cast<float>(ranges.size()); }
    bool spinning_ = false;
    long lastBorder_ = 0;
    vd::TweenPtr tween_;
};
