/*
 * Works out a wheel's remaining wait from its stored start and formats it as a countdown.
 */
#include "daily/WheelCooldown.h"

#include <algorithm>
#include <cstdio>

#include "data/Data.h"
#include "platform/Log.h"

int WheelCooldown::SecondsRemaining(const std::string& storedStart, vd::DateTime now, int cooldownSeconds) {
    if (storedStart.empty()) return 0;
    const auto start = Data::ParseDateTime(storedStart);
    if (!start) {
        vd::Log::Info("wheel cooldown: unreadable start time \"" + storedStart + "\", the wheel is free");
        return 0;
    }
    const vd::DateTime from = std::min(*start, now);
    // With a 600 second cooldown, a start 90.5 seconds ago leaves 509.5, returned as 509; a start
    // in the future leaves 600.
    const double left = cooldownSeconds - (now - from).TotalSeconds();
    return static_cast<int>(left);  // toward zero
}

std::string WheelCooldown::Format(int seconds) {
    // An elapsed wait can arrive negative and shows as 00:00.
    if (seconds < 0) seconds = 0;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}
