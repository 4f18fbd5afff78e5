// Which seasonal look the start-up screens and the home screen wear. The
// Rescue Party season is read from the player data (its end date); whether the
// Thanksgiving event is live is the event calendar's answer, asked here in one
// place for every screen of the shell.
#pragma once

class SeasonLook {
public:
    // The Rescue Party season is on (Data::TimeToRescueParty is positive).
    static bool RescueParty();
    // The Thanksgiving event is live by the event calendar.
    static bool Thanksgiving();
};
