// What the leaderboards share: the current player's row (name and country,
// held only in memory and refilled by a log-in or a restore, and the player's
// own rank), which tab the world leaderboard shows, and the rows fetched so
// far. The world, Rescue Party and Thanksgiving leaderboards use the same
// instances: whichever loaded last owns the rows.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct LeaderboardUserInfo {
    std::string Sprite;  // the flag of the row's country (its catalogue code when the catalogue has no picture)
    std::string PlayerId;
    std::string Name;
    int Stat = 0;  // statistic value + 1 (the 1-based level for the level statistics)
    std::string CountryCode;
    int Index = 0;  // rank: the back-end position + 1

    // The row of one back-end leaderboard entry; false (nothing filled) for a row without a display
    // name or whose display name carries no "|".
    static bool FromEntry(const nlohmann::json& entry, LeaderboardUserInfo& row);
};

class LeaderboardData {
public:
    static inline LeaderboardUserInfo UserInfoCurrent;
    static inline bool IsWorldTab = true;
    static inline std::vector<LeaderboardUserInfo> UserInfos;

    // Back to the state of a fresh run (tests, a new data directory).
    static void Clear();
};
