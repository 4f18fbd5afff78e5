// One round trip of everything the game asks of its back-end, step by step:
// log-in, display name with a country, the level statistics, the world and
// country boards, the exact own rank, the backup records written through the
// social log-in and read back. Each step's outcome (ok, milliseconds, what it
// found or why it failed) is collected as JSON. The online-check command and
// the online benchmark run it; it uses the player data in force (the caller
// installs a throwaway store) and the back-end the back-end service points at.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace vd {
class GameHost;
}

class OnlineRoundTrip {
public:
    struct Options {
        std::string customId;  // "" for a fresh one
        std::string name;      // "" for a fresh one
        std::string country = "US";
        int level = 4;
    };
    // Runs every step on `host` (stepped here until each answer arrives); true when all succeed.
    static bool Run(vd::GameHost& host, const Options& options, nlohmann::json& steps);
};
