// Calendar date-times and time spans on the device's local clock, with the
// arithmetic the game's daily and seasonal rules need. A DateTime is a local
// wall-clock reading with millisecond precision and no time zone; a TimeSpan is
// a signed duration whose components (days, hours, minutes, seconds) carry the
// sign of the whole span.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vd {

class TimeSpan {
public:
    constexpr TimeSpan() = default;
    static constexpr TimeSpan FromMilliseconds(int64_t ms) { return TimeSpan(ms); }
    static constexpr TimeSpan FromSeconds(double s) { return TimeSpan(static_cast<int64_t>(s * 1000.0)); }
    static constexpr TimeSpan FromMinutes(double m) { return FromSeconds(m * 60.0); }
    static constexpr TimeSpan FromHours(double h) { return FromSeconds(h * 3600.0); }
    static constexpr TimeSpan FromDays(double d) { return FromSeconds(d * 86400.0); }
    static constexpr TimeSpan Of(int days, int hours, int minutes, int seconds) {
        return TimeSpan((((int64_t(days) * 24 + hours) * 60 + minutes) * 60 + seconds) * 1000);
    }

    constexpr int64_t TotalMilliseconds() const { return ms_; }
    constexpr double TotalSeconds() const { return double(ms_) / 1000.0; }
    constexpr double TotalMinutes() const { return TotalSeconds() / 60.0; }
    constexpr double TotalHours() const { return TotalSeconds() / 3600.0; }
    constexpr double TotalDays() const { return TotalSeconds() / 86400.0; }
    // Components, truncated toward zero like the span itself.
    constexpr int Days() const { return int(ms_ / 86400000); }
    constexpr int Hours() const { return int((ms_ / 3600000) % 24); }
    constexpr int Minutes() const { return int((ms_ / 60000) % 60); }
    constexpr int Seconds() const { return int((ms_ / 1000) % 60); }
    constexpr int Milliseconds() const { return int(ms_ % 1000); }

    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(ms_ + o.ms_); }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(ms_ - o.ms_); }
    constexpr TimeSpan operator-() const { return TimeSpan(-ms_); }
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    constexpr explicit TimeSpan(int64_t ms) : ms_(ms) {}
    int64_t ms_ = 0;
};

class DateTime {
public:
    constexpr DateTime() = default;
    // A local date-time from its parts; months and days count from 1.
    static DateTime Of(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0);
    // Milliseconds since 1970-01-01 00:00:00 of the same wall clock.
    static constexpr DateTime FromMillis(int64_t ms) { return DateTime(ms); }
    constexpr int64_t Millis() const { return ms_; }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    // 0 = Sunday ... 6 = Saturday.
    int DayOfWeek() const;
    int DayOfYear() const;
    // Midnight of the same day.
    DateTime Date() const;
    static int DaysInMonth(int year, int month);

    DateTime AddDays(double days) const { return *this + TimeSpan::FromDays(days); }
    DateTime AddSeconds(double seconds) const { return *this + TimeSpan::FromSeconds(seconds); }
    DateTime operator+(TimeSpan t) const { return DateTime(ms_ + t.TotalMilliseconds()); }
    DateTime operator-(TimeSpan t) const { return DateTime(ms_ - t.TotalMilliseconds()); }
    TimeSpan operator-(DateTime o) const { return TimeSpan::FromMilliseconds(ms_ - o.ms_); }
    constexpr auto operator<=>(const DateTime&) const = default;

    // "yyyy-MM-dd HH:mm:ss", the form used on the command line and in logs.
    std::string ToIsoString() const;
    // Reads "yyyy-MM-dd", "yyyy-MM-dd HH:mm" or "yyyy-MM-dd HH:mm:ss" (a 'T' may separate).
    static std::optional<DateTime> ParseIso(std::string_view text);
    // The invariant culture's general form "MM/dd/yyyy HH:mm:ss".
    std::string ToInvariantString() const;
    // Reads the invariant general form; also accepts "M/d/yyyy H:mm:ss" without padding.
    static std::optional<DateTime> ParseInvariant(std::string_view text);

private:
    constexpr explicit DateTime(int64_t ms) : ms_(ms) {}
    int64_t ms_ = 0;
};

}  // namespace vd
