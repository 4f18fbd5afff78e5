/*
 * Checks calendar arithmetic, signed time spans and the clock's modes against known values. The
 * clock is process-wide state, so its test walks through the simulated, offset and fixed modes in
 * turn and returns to real time at the end.
 */
#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "platform/DateTime.h"

using namespace vd;

TEST(DateTime, PartsRoundTripAcrossCalendarEdges) {
    struct Case {
        int y, mo, d, h, mi, s, dow;
    };
    // A leap day, the last day of a year, and both sides of the 1970 epoch, where a count of
    // seconds turns negative.
    for (const Case c : {Case{1970, 1, 1, 0, 0, 0, 4}, Case{2024, 2, 29, 23, 59, 59, 4},
                         Case{2026, 12, 31, 12, 30, 15, 4}, Case{1969, 12, 31, 23, 0, 0, 3}}) {
        const DateTime t = DateTime::Of(c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(t.Year(), c.y);
        EXPECT_EQ(t.Month(), c.mo);
        EXPECT_EQ(t.Day(), c.d);
        EXPECT_EQ(t.Hour(), c.h);
        EXPECT_EQ(t.Minute(), c.mi);
        EXPECT_EQ(t.Second(), c.s);
        EXPECT_EQ(t.DayOfWeek(), c.dow);
        EXPECT_EQ(DateTime::ParseIso(t.ToIsoString()), t);
        EXPECT_EQ(DateTime::ParseInvariant(t.ToInvariantString()), t);
    }
    EXPECT_FALSE(DateTime::ParseIso("2026-02-30"));
    EXPECT_FALSE(DateTime::ParseIso("2026-01-01 10:00 junk"));
    // The month comes first here, so 13 is out of range.
    EXPECT_FALSE(DateTime::ParseInvariant("13/01/2026 10:00:00"));
}

TEST(TimeSpan, NegativeSpansCarryTheirSignInEveryComponent) {
    // The sum is -93784 seconds; rounding down instead of towards zero would give -2 days.
    const TimeSpan t = -TimeSpan::Of(1, 2, 3, 4);
    EXPECT_EQ(t.Days(), -1);
    EXPECT_EQ(t.Hours(), -2);
    EXPECT_EQ(t.Minutes(), -3);
    EXPECT_EQ(t.Seconds(), -4);
}

TEST(Clock, ModesFromTheCommandLine) {
    EXPECT_TRUE(Clock::Configure("2026-11-26 10:00").ok());
    EXPECT_EQ(Clock::CurrentMode(), Clock::Mode::Simulated);
    Clock::Tick(90.5);
    EXPECT_EQ(Clock::Now(), DateTime::Of(2026, 11, 26, 10, 1, 30, 500));

    const DateTime before = Clock::RealNow();
    EXPECT_TRUE(Clock::Configure("+3d").ok());
    // The real time was read first, so the gap is 72 hours plus the time between the two readings;
    // the upper bound allows six minutes.
    const TimeSpan ahead = Clock::Now() - before;
    EXPECT_GE(ahead.TotalHours(), 72.0);
    EXPECT_LT(ahead.TotalHours(), 72.1);

    Clock::SetFixed(DateTime::Of(2026, 1, 1));
    Clock::Tick(10);  // a fixed clock ignores frame time
    Clock::Advance(TimeSpan::FromHours(1));
    EXPECT_EQ(Clock::Now(), DateTime::Of(2026, 1, 1, 1));

    // Offsets past what a date-time holds (+1e300d landed in the year -292274998), and signs doubled.
    for (const char* bad :
         {"tomorrow", "+3x", "+d", "2026-13-01", "+1e300d", "-1e300d", "+nand", "+infh", "+365251d", "+-3d", "-+3d"})
        EXPECT_FALSE(Clock::Configure(bad).ok()) << bad;
    EXPECT_TRUE(Clock::Configure("-365250d").ok()) << "a thousand years back is still a date";
    EXPECT_GT(Clock::Now().Year(), 1000);
    Clock::UseReal();
}
