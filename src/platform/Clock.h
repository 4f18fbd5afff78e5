// The local date-time the game reads for every calendar and day rule. It runs
// in one of four modes: the real clock; a fixed reading moved only by Advance;
// the real clock shifted by an offset; or a simulated clock that starts at a
// given reading and moves with the game's unscaled frame time (what headless
// runs and testers use, so that dated features can be played at any date).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/DateTime.h"
#include "platform/Result.h"

namespace vd {

class Clock {
public:
    enum class Mode { Real, Fixed, Offset, Simulated };

    static DateTime Now();
    static Mode CurrentMode();

    static void UseReal();
    static void SetFixed(DateTime at);
    static void SetOffset(TimeSpan offset);
    static void SetSimulated(DateTime start);
    // Moves a fixed or simulated clock forward (or back, with a negative span).
    static void Advance(TimeSpan by);
    // Called by the frame loop with the unscaled frame time; moves only a simulated clock.
    static void Tick(double unscaledSeconds);

    // Applies a command-line setting: "real", a date-time ("2026-11-26 10:00[:00]"),
    // which starts a simulated clock there, or an offset such as "+3d", "-2h", "+90m", "+30s".
    // Fails with a text naming the setting when it is none of these.
    static Status Configure(std::string_view setting);

    // The real local clock, whatever the mode.
    static DateTime RealNow();
};

}  // namespace vd
