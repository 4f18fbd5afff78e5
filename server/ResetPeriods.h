// The periods of a statistic's reset schedule in UTC: days, weeks from Monday,
// calendar months. The scheduler starts a new version when a period begins;
// the boards tell the game when the current one ends (NextReset).
#pragma once

#include <cstdint>

#include "server/ServerConfig.h"

namespace vd::server {

// The start of the reset period that contains `nowMs` (0 for a board that never resets).
int64_t PeriodStartMs(ResetSchedule schedule, int64_t nowMs);
// The start of the period after the one that contains `nowMs` (0 for a board that never resets).
int64_t NextPeriodStartMs(ResetSchedule schedule, int64_t nowMs);

}  // namespace vd::server
