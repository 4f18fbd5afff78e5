// What a player could press on screen, written to a file for testers that drive
// the game from outside (a real X server and xdotool): the scene, the stored
// level, the level on screen and whether the hero waits for the player, where
// the hero and the rooms of the enemy tower are (and which a drop would enter
// now), how many moves the hero has made, the player's coins, the window on
// top and what its shown labels say, the ad on screen, and every button that a
// press at its centre would reach. Positions are game-view pixels from the
// bottom-left, as the pointer takes them. The file is rewritten whole (through
// a temporary file and a rename) ten times a second of the game's unscaled
// time, in the frame the scene, the window on top or the hero's control
// changes, and at once when the game is paused or resumed, so a reader never sees half of it and a timer sees changes
// at once. It only reads the game; it changes nothing.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Signal.h"

class ScreenProbe : public vd::Component {
public:
    // The file asked for on the command line ("" when none).
    static std::string& Requested();
    // Creates the probe, kept across scenes, when a file was asked for; nullptr otherwise.
    static ScreenProbe* InstallIfRequested();

    std::string path;
    // The probe's text now (JSON, one object).
    std::string Describe() const;

protected:
    void LateUpdate() override;

private:
    // The scene, level, outcome, control, top window and ad on screen, in a few words.
    std::string Moment() const;
    // Writes the probe's text to `path` now.
    void Write() const;

    double lastWrite_ = -1;
    std::string lastMoment_;
    vd::Connection pausedHeard_;
    const void* heroParent_ = nullptr;
    int moves_ = 0;
    int movesLevel_ = -1;
};
