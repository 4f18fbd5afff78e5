// Which season the player's event progress belongs to, and the claims made in
// each season. The stored counters and flags of an event keep their old key
// names; beside them "EVENT_SEASON_RESCUE_PARTY" and "EVENT_SEASON_TG" name the
// season (the calendar's Season) that progress was earned in. When a later
// season of an event is running, Sync clears that event's counters and claims
// and records the new season. A clock moved back into an older season runs the
// event again but clears nothing; and because every claim is also written to
// the claim log ("EVENT_CLAIMS", entries "<event>/<season>/<claim>"), a reward
// already taken in a season cannot be taken again in it, whatever the clock
// says. A save that predates the records adopts the running season as its own.
#pragma once

#include <string>

enum class EventKind { RescueParty, Thanksgiving };

class EventSeasons {
public:
    EventSeasons() = delete;

    static constexpr const char* SEASON_RESCUE_PARTY = "EVENT_SEASON_RESCUE_PARTY";
    static constexpr const char* SEASON_TG = "EVENT_SEASON_TG";
    static constexpr const char* CLAIMS = "EVENT_CLAIMS";

    // Starts the running season of each event from zero when it is later than the recorded one.
    static void Sync();
    // The season the claims of `kind` are counted in now: the running one, else the last opened.
    static std::string CurrentSeason(EventKind kind);
    // Records the claim `claimId` in the current season; false (nothing recorded) when it was
    // already made in that season.
    static bool Claim(EventKind kind, const std::string& claimId);
    static bool IsClaimed(EventKind kind, const std::string& claimId);

    // Rescue Party: a season is running.
    static bool IsRescuePartyLive();
    // Rescue Party top-100 wait: more than 5 days (fractional) since the later of the device's
    // start stamp and the current season's start.
    static bool IsRescuePartyAfter5Days();
};
