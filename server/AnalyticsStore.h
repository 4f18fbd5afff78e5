// The game's analytics events as the back-end receives them (POST /Analytics):
// each event is kept as one JSON line in the server's analytics file, in the
// format the game logs it on the device (AnalyticsLog) plus who sent it and
// when it arrived ("player", "received"), and the funnel the operator's
// console shows is kept up to date in memory (rebuilt from the file at start):
// players per level started, completed and failed, and day-1 and day-7
// return (a player returns on day N when an event of theirs arrives on the
// N-th UTC day after their first).
//
// Each server process writes its own file; with several servers, their files
// together are the title's events.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>

#include "platform/AppendFile.h"
#include "platform/Result.h"

namespace vd::server {

class AnalyticsStore {
public:
    static constexpr size_t kMaxEvents = 100;  // per request
    static constexpr size_t kMaxFields = 16;   // per event
    static constexpr size_t kMaxText = 256;    // bytes of a field's name or text

    // Opens (creating) the file at `path` and reads the events already in it.
    vd::Status Open(const std::string& path);
    // Checks the request's "Events" whole, then appends them for `player`; a message naming
    // the event and the field when one is refused (nothing is written then).
    std::optional<std::string> Add(const std::string& player, const nlohmann::json& events, int64_t nowMs);
    nlohmann::json Funnel(int64_t nowMs);

private:
    struct Level {
        std::set<std::string> started, completed, failed;
        int64_t fails = 0;
    };
    struct Player {
        int64_t firstDay = 0;
        std::set<int64_t> days;
    };
    void Count(const nlohmann::json& line);

    std::mutex mutex_;
    AppendFile file_;
    std::map<std::string, Level> levels_;
    std::unordered_map<std::string, Player> players_;
    int64_t events_ = 0;
};

}  // namespace vd::server
