#include "server/ResetPeriods.h"

#include <ctime>

namespace vd::server {

int64_t PeriodStartMs(ResetSchedule schedule, int64_t nowMs) {
    constexpr int64_t kDay = 24 * 3600 * 1000LL;
    switch (schedule) {
        case ResetSchedule::Never: return 0;
        case ResetSchedule::Daily: return nowMs / kDay * kDay;
        case ResetSchedule::Weekly: {
            // 1 January 1970 was a Thursday; weeks start on Monday.
            const int64_t days = nowMs / kDay;
            return (days - (days + 3) % 7) * kDay;
        }
        case ResetSchedule::Monthly: {
            const time_t t = static_cast<time_t>(nowMs / 1000);
            std::tm tm{};
            gmtime_r(&t, &tm);
            tm.tm_mday = 1;
            tm.tm_hour = tm.tm_min = tm.tm_sec = 0;
            return static_cast<int64_t>(timegm(&tm)) * 1000;
        }
    }
    return 0;
}

int64_t NextPeriodStartMs(ResetSchedule schedule, int64_t nowMs) {
    constexpr int64_t kDay = 24 * 3600 * 1000LL;
    switch (schedule) {
        case ResetSchedule::Never: return 0;
        case ResetSchedule::Daily: return PeriodStartMs(schedule, nowMs) + kDay;
        case ResetSchedule::Weekly: return PeriodStartMs(schedule, nowMs) + 7 * kDay;
        // Every month is shorter than 32 days, so this lands in the next one.
        case ResetSchedule::Monthly:
            return PeriodStartMs(schedule, PeriodStartMs(schedule, nowMs) + 32 * kDay);
    }
    return 0;
}

}  // namespace vd::server
