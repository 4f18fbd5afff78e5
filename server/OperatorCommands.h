// The operator's commands of valdrune-server, run against the store without
// starting the listener: migrate (create or upgrade the schema), stats
// (accounts and rows per statistic), reset-statistic NAME (archive the current
// version and start the next), export-player ID (everything kept about one
// player, as JSON). Each prints its answer on `out`, problems on `err`, and
// returns the process exit code (0 done, 1 refused or failed).
#pragma once

#include <iosfwd>
#include <string>

#include "server/PlayerStore.h"
#include "server/ServerConfig.h"

namespace vd::server {

int RunMigrate(PlayerStore& store, std::ostream& out);
int RunStats(PlayerStore& store, std::ostream& out);
int RunResetStatistic(PlayerStore& store, const ServerConfig& config, const std::string& name, int64_t nowMs,
                      std::ostream& out, std::ostream& err);
int RunExportPlayer(PlayerStore& store, const std::string& playFabId, std::ostream& out, std::ostream& err);

}  // namespace vd::server
