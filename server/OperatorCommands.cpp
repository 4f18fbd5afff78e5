/*
 * Carries out operator commands on a PlayerStore, writing results to out and refusals to err, and
 * returns 0 on success or 1 when the named statistic or player is unknown.
 */
#include "server/OperatorCommands.h"

#include <nlohmann/json.hpp>
#include <ostream>

namespace vd::server {

int RunMigrate(PlayerStore& store, std::ostream& out) {
    out << "schema at version " << store.Migrate() << "\n";
    return 0;
}

int RunStats(PlayerStore& store, std::ostream& out) {
    const StoreStats s = store.Stats();
    // "statistics" starts as an object so that a store without any prints {} and not null.
    nlohmann::json j = {
        {"accounts", s.accounts}, {"sessions", s.sessions}, {"statistics", nlohmann::json::object()}};
    for (const auto& [name, entry] : s.statistics)
        j["statistics"][name] = {{"version", entry.first}, {"rows", entry.second}};
    out << j.dump(2) << "\n";
    return 0;
}

int RunResetStatistic(PlayerStore& store, const ServerConfig& config, const std::string& name, int64_t nowMs,
                      std::ostream& out, std::ostream& err) {
    // Checked first, so a mistyped name is refused before the store is touched.
    if (!config.FindStatistic(name)) {
        err << "valdrune-server: reset-statistic: the server keeps no statistic named '" << name << "'\n";
        return 1;
    }
    // Must be read before the reset, which makes the new version the current one.
    const int before = store.CurrentVersion(name);
    const int after = store.ResetStatistic(name, nowMs);
    out << "statistic '" << name << "': version " << before << " archived, version " << after << " started\n";
    return 0;
}

int RunExportPlayer(PlayerStore& store, const std::string& playFabId, std::ostream& out, std::ostream& err) {
    const auto player = store.ExportPlayer(playFabId);
    if (!player) {
        err << "valdrune-server: export-player: no player has the id '" << playFabId << "'\n";
        return 1;
    }
    out << player->dump(2) << "\n";
    return 0;
}

}  // namespace vd::server
