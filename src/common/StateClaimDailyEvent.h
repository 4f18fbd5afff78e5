// Claim state of one day of the event gift calendar.
#pragma once

#include <cstdint>

enum class StateClaimDailyEvent : int32_t { CLAIMED = 1, WAITING_CLAIM = 2, CAN_CLAIM = 3 };
