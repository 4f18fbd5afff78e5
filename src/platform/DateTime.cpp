/*
 * Converts between calendar parts and a single count of milliseconds since 1970, which is all a
 * DateTime stores. Of packs the parts into the count; each getter splits it again with floor
 * division, turning whole days into a date and the remainder into a time. The two parsers scan
 * text, check the ranges and only then call Of, while the formatters go through the getters.
 */
#include "platform/DateTime.h"

#include <cstdio>

namespace vd {
namespace {
constexpr int64_t kMsPerDay = 86400000;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // January and February count as the end of the previous year, which puts the leap day last,
    // where it shifts no later month.
    y -= m <= 2;
    // Eras are blocks of 400 years. Subtracting 399 first makes the truncating division round down
    // for negative years.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Days since 1 March: the fraction yields 0 for March, 31 for April and 61 for May, following
    // the month lengths without a table.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 146097 is the number of days in 400 years, and 719468 moves day zero from 0000-03-01 to
    // 1970-01-01.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

struct Civil {
    int year;
    unsigned month, day;
};
Civil CivilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The corrections take out the leap days passed so far, so that dividing by 365 doesn't reach
    // the next year too early.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp + (mp < 10 ? 3 : -9);
    // Undoes the shift of DaysFromCivil: January and February go back to the following calendar
    // year.
    return {static_cast<int>(y + (m <= 2)), m, d};
}

// Rounds down where C++ rounds toward zero. One millisecond before 1970 thus becomes day -1 with
// 86399999 ms left, read as 23:59:59.999 on 31 December 1969.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
int64_t FloorMod(int64_t a, int64_t b) { return a - FloorDiv(a, b) * b; }

bool ValidParts(int y, int mo, int d, int h, int mi, int s) {
    return y >= 1 && y <= 9999 && mo >= 1 && mo <= 12 && d >= 1 && d <= DateTime::DaysInMonth(y, mo) && h >= 0 &&
           h <= 23 && mi >= 0 && mi <= 59 && s >= 0 && s <= 59;
}
}  // namespace

// The parts are not checked: hour 24 gives midnight of the next day. Callers with outside input
// must validate first, as the parsers do.
DateTime DateTime::Of(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    const int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    return DateTime(days * kMsPerDay + ((int64_t(hour) * 60 + minute) * 60 + second) * 1000 + millisecond);
}

int DateTime::Year() const { return CivilFromDays(FloorDiv(ms_, kMsPerDay)).year; }
int DateTime::Month() const { return static_cast<int>(CivilFromDays(FloorDiv(ms_, kMsPerDay)).month); }
int DateTime::Day() const { return static_cast<int>(CivilFromDays(FloorDiv(ms_, kMsPerDay)).day); }
int DateTime::Hour() const { return static_cast<int>(FloorMod(ms_, kMsPerDay) / 3600000); }
int DateTime::Minute() const { return static_cast<int>(FloorMod(ms_, 3600000) / 60000); }
int DateTime::Second() const { return static_cast<int>(FloorMod(ms_, 60000) / 1000); }
int DateTime::Millisecond() const { return static_cast<int>(FloorMod(ms_, 1000)); }
// Day 0 was a Thursday, hence the 4.
int DateTime::DayOfWeek() const { return static_cast<int>(FloorMod(FloorDiv(ms_, kMsPerDay) + 4, 7)); }
int DateTime::DayOfYear() const {
    const int64_t days = FloorDiv(ms_, kMsPerDay);
    return static_cast<int>(days - DaysFromCivil(Year(), 1, 1)) + 1;
}
DateTime DateTime::Date() const { return DateTime(FloorDiv(ms_, kMsPerDay) * kMsPerDay); }

int DateTime::DaysInMonth(int year, int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

std::string DateTime::ToIsoString() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", Year(), Month(), Day(), Hour(), Minute(), Second());
    return buf;
}

std::optional<DateTime> DateTime::ParseIso(std::string_view text) {
    std::string s(text);
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0, n = 0;
    char sep = 0;
    // %n stores how many characters were read and isn't counted in the result, so a full date
    // still returns 3.
    const int got = std::sscanf(s.c_str(), "%4d-%2d-%2d%n", &y, &mo, &d, &n);
    if (got != 3) return std::nullopt;
    size_t pos = static_cast<size_t>(n);
    if (pos < s.size()) {
        sep = s[pos];
        if (sep != ' ' && sep != 'T') return std::nullopt;
        int m = 0;
        const int t = std::sscanf(s.c_str() + pos + 1, "%2d:%2d%n", &h, &mi, &m);
        if (t != 2) return std::nullopt;
        // m counts from after the separator, hence the extra 1: in "2026-11-26 10:00", 10 + 1 + 5
        // = 16, the whole length.
        pos += 1 + static_cast<size_t>(m);
        if (pos < s.size()) {
            int k = 0;
            if (std::sscanf(s.c_str() + pos, ":%2d%n", &sec, &k) != 1) return std::nullopt;
            pos += static_cast<size_t>(k);
        }
        if (pos != s.size()) return std::nullopt;
    }
    if (!ValidParts(y, mo, d, h, mi, sec)) return std::nullopt;
    return Of(y, mo, d, h, mi, sec);
}

std::string DateTime::ToInvariantString() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", Month(), Day(), Year(), Hour(), Minute(), Second());
    return buf;
}

std::optional<DateTime> DateTime::ParseInvariant(std::string_view text) {
    std::string s(text);
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0, n = -1;
    // Six fields alone aren't enough; the length comparison refuses text after the seconds.
    if (std::sscanf(s.c_str(), "%2d/%2d/%4d %2d:%2d:%2d%n", &mo, &d, &y, &h, &mi, &sec, &n) != 6 ||
        n != static_cast<int>(s.size()))
        return std::nullopt;
    if (!ValidParts(y, mo, d, h, mi, sec)) return std::nullopt;
    return Of(y, mo, d, h, mi, sec);
}

}  // namespace vd
