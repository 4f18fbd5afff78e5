// Which seasonal look the start-up screens and the home screen wear: the
// event calendar's answers, asked here in one place for every screen of the
// shell.
#pragma once

class SeasonLook {
public:
    // A Rescue Party season is running.
    static bool RescueParty();
    // A Thanksgiving season is running.
    static bool Thanksgiving();
};
