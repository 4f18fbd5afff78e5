/*
 * Turns a drawn number into a stopped segment. Spin draws the number and the offset, SpinWith maps
 * the number to an index through Pick and animates the disc to StopAngle, and the tween's
 * completion hands that index to the caller. spinning_ guards this path: it refuses a second spin
 * and lets Update raise clicks while the disc turns. Angles depend on how many ranges there are,
 * so ranges must be filled before Layout or a spin. CheckCover is for the owner to run; a spin
 * does not run it.
 */
#include "daily/PrizeWheel.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Tweens.h"

int PrizeWheel::Pick(const std::vector<ProbabilityRange>& ranges, int r) {
    for (size_t i = 0; i < ranges.size(); ++i)
        if (ranges[i].Contains(r)) return static_cast<int>(i);
    return -1;
}

std::string PrizeWheel::CheckCover(const std::vector<ProbabilityRange>& ranges, int lo, int hi) {
    if (ranges.empty()) return "there are no segments";
    for (size_t i = 0; i < ranges.size(); ++i) {
        const ProbabilityRange& r = ranges[i];
        const std::string name = "segment " + std::to_string(i);
        if (r.from > r.to) return name + " runs from " + std::to_string(r.from) + " down to " + std::to_string(r.to);
        if (r.from < lo || r.to > hi)
            return name + " (" + std::to_string(r.from) + "-" + std::to_string(r.to) + ") reaches outside " +
                   std::to_string(lo) + "-" + std::to_string(hi);
    }
    // With ranges 0-49 and 49-99 over 0-99 the answer names 49; Pick alone would quietly give that
    // number to the first segment.
    for (int n = lo; n <= hi; ++n) {
        int holder = -1;
        for (size_t i = 0; i < ranges.size(); ++i) {
            if (!ranges[i].Contains(n)) continue;
            if (holder >= 0)
                return "segments " + std::to_string(holder) + " and " + std::to_string(i) + " both hold " +
                       std::to_string(n);
            holder = static_cast<int>(i);
        }
        if (holder < 0) return std::to_string(n) + " is in no range";
    }
    return {};
}

float PrizeWheel::SegmentAngle(int index) const {
    // With 8 segments, index 0 sits at 67.5 degrees and index 1 at 22.5, so indices run clockwise.
    return 90.0f - SegmentDegrees() / 2 - SegmentDegrees() * static_cast<float>(index);
}

float PrizeWheel::StopAngle(int index, float jitter) const {
    // With 5 turns, 8 segments, index 2 and a jitter of 20 this is -1800 + 90 + 20 = -1690; added
    // to the segment's own -22.5 degrees it lands on 87.5.
    return -360.0f * static_cast<float>(timing.turns) + SegmentDegrees() * static_cast<float>(index) + jitter;
}

void PrizeWheel::Layout(const std::vector<vd::Transform*>& segments, float radius) const {
    for (size_t i = 0; i < segments.size(); ++i) {
        // A null entry leaves its slot empty; the later segments keep their places.
        if (!segments[i]) continue;
        const float deg = SegmentAngle(static_cast<int>(i));
        const float rad = deg * 3.14159265f / 180.0f;
        segments[i]->SetLocalPosition({radius * std::cos(rad), radius * std::sin(rad), 0});
        // Upright when the segment is at the top: its label reads along the radius, outwards.
        segments[i]->SetLocalRotationZ(deg - 90.0f);
    }
}

int PrizeWheel::Spin(std::function<void(int)> onStopped, std::function<int(int)> adjust) {
    if (spinning_) return -1;
    // The whole-number Range leaves out its upper end, hence the + 1.
    const int r = vd::Random::Range(drawMin, drawMax + 1);
    const float jitter = vd::Random::Range(timing.jitterMin, timing.jitterMax);
    return SpinWith(r, jitter, std::move(onStopped), std::move(adjust));
}

int PrizeWheel::SpinWith(int r, float jitter, std::function<void(int)> onStopped, std::function<int(int)> adjust) {
    if (spinning_) return -1;
    int index = Pick(ranges, r);
    if (adjust && index >= 0) index = adjust(index);
    // The index from adjust is checked as well, and a refusal comes before any state changes;
    // onStopped is not called then.
    if (index < 0 || index >= Count()) return -1;
    spinning_ = true;
    vd::Transform& t = disc ? *disc : transform();
    // StopAngle is counted from rotation 0, so the rotation left by the last spin has to go first.
    t.SetLocalRotationZ(0);
    lastBorder_ = 0;
    tween_ = vd::Tweens::DOLocalRotateZ(t, StopAngle(index, jitter), timing.seconds, vd::RotateMode::FastBeyond360)
                 ->SetEase(timing.ease)
                 ->SetLink(&gameObject())
                 ->OnComplete([this, index, onStopped = std::move(onStopped)] {
                     // Both members are cleared before the callback so that it may start the next
                     // spin; clearing them afterwards would wipe out that spin's state.
                     spinning_ = false;
                     tween_.reset();
                     if (onStopped) onStopped(index);
                 });
    return index;
}

void PrizeWheel::Update() {
    if (!spinning_) return;
    const vd::Transform& t = disc ? *disc : transform();
    // Borders passed since the spin began; the pointer clicks once per border.
    const long border = static_cast<long>(std::floor(-t.localRotationZ() / SegmentDegrees()));
    if (border != lastBorder_) {
        lastBorder_ = border;
        ticked.Raise();
    }
}

void PrizeWheel::OnDestroy() {
    // The completion captures this, so the tween must not outlive the wheel.
    if (tween_) tween_->Kill(false);
}
