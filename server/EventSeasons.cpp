#include "server/EventSeasons.h"

namespace vd::server {

bool OpenSeasonIfDue(PlayerStore& store, const std::string& name, const StatisticRule& rule, int64_t nowMs) {
    if (rule.calendarEvent.empty()) return false;
    const auto opened = rule.LatestSeasonStart(nowMs);
    if (!opened) return false;
    bool stepped = false;
    // The version is read before its start, so a start read belongs to that version or a later
    // one; a step another server made with a clock a little behind is stepped over again.
    for (int attempt = 0; attempt < 4; ++attempt) {
        const int version = store.CurrentVersion(name);
        // A board that began before the latest season opened holds an earlier season (or, never
        // noted, whatever was posted before seasons were kept apart).
        if (store.VersionStartedMs(name) >= *opened) break;
        stepped |= store.ResetStatistic(name, nowMs, version) == version + 1;
    }
    return stepped;
}

}  // namespace vd::server
