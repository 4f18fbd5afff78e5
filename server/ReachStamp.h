// The tie-break of equal leaderboard values: the moment a value was reached,
// in microseconds of server time, strictly increasing within a process so two
// updates in the same microsecond still rank in the order they were made.
#pragma once

#include <cstdint>

namespace vd::server {

int64_t NextReachStamp();

}  // namespace vd::server
