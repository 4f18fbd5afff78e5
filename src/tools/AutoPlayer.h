// Plays a list of room choices in the window as a player's finger would: each
// time the hero waits for the player, it presses on the hero, drags it over a
// short moment to the chosen room of the enemy tower (counted from 0 in that
// tower's rooms at that moment) and lets go; a room whose lock the hero's key is
// still flying to open is waited for first, as a player would. For demonstrations and for
// screenshots of fights (`valdrune --autoplay 1,0 --screenshot fight.png`).
// It acts on the level the game opens at and stops when its list is used up,
// the level ends, or a choice names a room that is not there.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

class AutoPlayer : public vd::Component {
public:
    std::vector<int> moves;
    float pause = 0.7f;   // seconds the hero waits before each drag, as a player looks first
    int dragFrames = 24;  // frames from the press to the release

    // The list given on the command line, and the player made for it (none without a list).
    static std::vector<int>& Requested();
    static AutoPlayer* InstallIfRequested();

protected:
    void Update() override;

private:
    size_t next_ = 0;
    float waited_ = 0;
    int frame_ = -1;  // frame of the drag in progress, -1 while waiting
    vd::Vec2 from_{}, to_{};
};
