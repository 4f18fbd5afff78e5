// The window options a player or tester gives on the command line: the window
// size (--window 540x960), full screen, and --screenshot FILE [--after SECONDS]
// to save one frame and close. Parsed once as global options; the windowed
// commands read them.
#pragma once

#include <string>

struct WindowSettings {
    int width = 540;
    int height = 960;
    bool sizeGiven = false;
    bool fullscreen = false;
    bool mute = false;
    std::string screenshot;
    double after = 1.0;

    static WindowSettings& Get();
    // Reads "WIDTHxHEIGHT"; an error text when it is not that.
    static std::string ParseSize(const std::string& text, int& width, int& height);
};
