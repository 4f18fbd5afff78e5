/*
 * Answers what the local date-time is from one process-wide state: a mode, a stored reading and an
 * offset. Now picks the source by mode, so the setters switch clocks by changing the mode together
 * with the value that mode reads. Advance and Tick then move the stored value, and in a mode they
 * don't serve they do nothing. Configure parses a text setting and ends in one of the same
 * setters; when it fails, the clock stays as it was.
 */
#include "platform/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace vd {
namespace {
struct ClockState {
    Clock::Mode mode = Clock::Mode::Real;
    DateTime fixed;
    TimeSpan offset;
    double simulatedCarry = 0;  // sub-millisecond remainder of simulated ticks
};
// Built on first use, so the clock can be read while other static objects are still being
// initialised. Nothing here locks it.
ClockState& State() {
    static ClockState s;
    return s;
}
}  // namespace

DateTime Clock::RealNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // Taken from the same reading as the calendar fields; a second call to now() could fall in the
    // next second and pair its milliseconds with the old one.
    const int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    return DateTime::Of(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                        local.tm_sec, ms);
}

DateTime Clock::Now() {
    ClockState& s = State();
    switch (s.mode) {
        case Mode::Real: return RealNow();
        case Mode::Fixed:
        case Mode::Simulated: return s.fixed;
        case Mode::Offset: return RealNow() + s.offset;
    }
    return RealNow();
}

Clock::Mode Clock::CurrentMode() { return State().mode; }
// The stored reading and offset stay behind but are not read in this mode, and the other setters
// overwrite the one they need.
void Clock::UseReal() { State().mode = Mode::Real; }
void Clock::SetFixed(DateTime at) {
    State().mode = Mode::Fixed;
    State().fixed = at;
}
void Clock::SetOffset(TimeSpan offset) {
    State().mode = Mode::Offset;
    State().offset = offset;
}
void Clock::SetSimulated(DateTime start) {
    State().mode = Mode::Simulated;
    State().fixed = start;
    // A fraction left from an earlier simulation must not leak into the new start.
    State().simulatedCarry = 0;
}

void Clock::Advance(TimeSpan by) {
    ClockState& s = State();
    if (s.mode == Mode::Fixed || s.mode == Mode::Simulated) s.fixed = s.fixed + by;
    else if (s.mode == Mode::Offset) s.offset = s.offset + by;
}

void Clock::Tick(double unscaledSeconds) {
    ClockState& s = State();
    if (s.mode != Mode::Simulated) return;
    s.simulatedCarry += unscaledSeconds * 1000.0;
    // Only whole milliseconds enter the reading and the rest waits: two ticks of 16.7 ms add 16
    // (0.7 kept), then 17 (0.4 kept), where plain truncation would lose time every frame.
    const double whole = std::floor(s.simulatedCarry);
    s.simulatedCarry -= whole;
    s.fixed = s.fixed + TimeSpan::FromMilliseconds(static_cast<int64_t>(whole));
}

Status Clock::Configure(std::string_view setting) {
    if (setting == "real") {
        UseReal();
        return Ok();
    }
    if (!setting.empty() && (setting[0] == '+' || setting[0] == '-')) {
        const char unit = setting.back();
        const std::string number(setting.substr(1, setting.size() - 2));
        double factor = 0;
        switch (unit) {
            case 'd': factor = 86400; break;
            case 'h': factor = 3600; break;
            case 'm': factor = 60; break;
            case 's': factor = 1; break;
            default: return Fail("clock offset '" + std::string(setting) + "' must end in d, h, m or s");
        }
        char* end = nullptr;
        const double value = number.empty() ? NAN : std::strtod(number.c_str(), &end);
        // The end check refuses leftovers, as in "+3xd", and isfinite refuses words such as "inf",
        // which strtod reads as numbers.
        if (number.empty() || end != number.c_str() + number.size() || !std::isfinite(value))
            return Fail("clock offset '" + std::string(setting) + "' is not a number followed by d, h, m or s");
        // A thousand years either way is far beyond any test of dates, and keeps the shifted
        // clock inside what a date-time (and its milliseconds) can hold.
        constexpr double kMaxSeconds = 1000.0 * 365.25 * 86400;
        const double seconds = value * factor;
        // strtod accepts a sign of its own, so "+-3d" is turned away here; the direction comes
        // from the setting's first character alone.
        if (std::fabs(seconds) > kMaxSeconds || number[0] == '+' || number[0] == '-')
            return Fail("clock offset '" + std::string(setting) +
                        "' must be a number of d, h, m or s within 1000 years");
        const double sign = setting[0] == '-' ? -1 : 1;
        SetOffset(TimeSpan::FromSeconds(sign * seconds));
        return Ok();
    }
    if (auto at = DateTime::ParseIso(setting)) {
        SetSimulated(*at);
        return Ok();
    }
    return Fail("clock '" + std::string(setting) +
                "' is neither 'real', a date-time 'YYYY-MM-DD HH:MM[:SS]' nor an offset like +3d");
}

}  // namespace vd
