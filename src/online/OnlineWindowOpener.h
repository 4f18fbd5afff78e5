// Opens one of the online windows by name shortly after the game starts, for
// testers and screenshots (`valdrune --online-window leaderboard`): the world
// leaderboard (or its log-in window), the two event rankings, and the backup
// and restore flows.
#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"

class OnlineWindowOpener : public vd::Component {
public:
    static std::string& Requested();
    static std::vector<std::string> Names();
    // Opens the named window or flow; false when the name is unknown.
    static bool Open(const std::string& name);
    static void InstallIfRequested();

    float delay = 1.0f;

protected:
    void Update() override;

private:
    float waited_ = 0;
};
