// Where the event windows reach the two event rankings (the Rescue Party medal
// ranking and the Thanksgiving turkey ranking): their controllers' Show and
// IsTop100. A hook set here takes their place (tests use it). Without either, a
// ranking button logs that no ranking is available and the top-100 checks
// never pass, so a top-100 reward stays disabled.
#pragma once

#include <functional>

class EventRankings {
public:
    EventRankings() = delete;

    using Show = std::function<void()>;
    // Runs `found` once for the player's row when the player is among the first 100.
    using IsTop100 = std::function<void(std::function<void()> found)>;

    static inline Show ShowRescueParty;
    static inline Show ShowThanksgiving;
    static inline IsTop100 IsTop100RescueParty;
    static inline IsTop100 IsTop100Thanksgiving;

    static void OpenRescueParty();
    static void OpenThanksgiving();
    static void CheckTop100RescueParty(std::function<void()> found);
    static void CheckTop100Thanksgiving(std::function<void()> found);
};
