// Opens one of the daily windows by name shortly after the game starts, for
// testers walking through the days with --clock and for screenshots
// (`valdrune --open daily-reward`). The names are those of Names().
#pragma once

#include <functional>
#include <string>
#include <vector>

class DailyPopupOpener {
public:
    // The window asked for on the command line ("" for none).
    static std::string& Requested();
    // The names a tester may give, in the order --help lists them.
    static std::vector<std::string> Names();
    // Shows the named window; false when the name is unknown or no popup controller exists.
    static bool Open(const std::string& name);
    // Creates the opener (kept across scene changes) when a window was asked for.
    // Opens the asked-for window a second after the start (see StartUpOpener).
    static void InstallIfRequested();
};
