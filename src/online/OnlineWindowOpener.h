// Opens one of the online windows by name shortly after the game starts, for
// testers and screenshots (`valdrune --online-window leaderboard`): the world
// leaderboard (or its log-in window), the two event rankings, and the backup
// and restore flows.
#pragma once

#include <string>
#include <vector>

class OnlineWindowOpener {
public:
    static std::string& Requested();
    static std::vector<std::string> Names();
    // Opens the named window or flow; false when the name is unknown.
    static bool Open(const std::string& name);
    // Opens the asked-for window a second after the start (see StartUpOpener).
    static void InstallIfRequested();
};
