// The step from one event season's board to the next. An event statistic's
// board version belongs to the season that was running when it began; once a
// later season has opened, the next call here starts a new version (empty, so
// every player starts the season at zero) and the old one stays readable as
// an archive. Safe with several servers on one store: only one makes the step.
#pragma once

#include <cstdint>
#include <string>

#include "server/PlayerStore.h"
#include "server/ServerConfig.h"

namespace vd::server {

// Starts the new season's board of `name` when one is due at `nowMs`; true when this call did.
bool OpenSeasonIfDue(PlayerStore& store, const std::string& name, const StatisticRule& rule, int64_t nowMs);

}  // namespace vd::server
