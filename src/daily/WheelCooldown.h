// The wait between two paid spins of a wheel, measured against a stored
// start time so that it runs on while the window is closed or the game is not
// running. The start is kept as the player data's date-time text (empty:
// never spun). A start later than now (the device clock was set back) counts
// as a spin made now: the player waits at most one full cooldown, never the
// hours or days the clock moved.
#pragma once

#include <string>

#include "platform/DateTime.h"

class WheelCooldown {
public:
    // Whole seconds (rounded toward zero) until the wheel may be spun again; 0 or less when it
    // may be spun now. An empty or unreadable start is "never spun".
    static int SecondsRemaining(const std::string& storedStart, vd::DateTime now, int cooldownSeconds);
    // The countdown text "mm:ss" (two digits each; whole minutes may exceed 59).
    static std::string Format(int seconds);
};
