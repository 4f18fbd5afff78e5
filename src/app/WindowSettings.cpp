/*
 * Fills one process-wide settings object from the command line. The static AppGlobalOptions object
 * at the end holds a callback that receives the CLI::App and ties each option to a field, so
 * defaults stay in place until parsing runs. The size goes through ParseSize first, and its error
 * text becomes a CLI::ValidationError.
 */
#include "app/WindowSettings.h"

#include <cstdlib>

#include "app/AppCommand.h"

WindowSettings& WindowSettings::Get() {
    static WindowSettings settings;
    return settings;
}

std::string WindowSettings::ParseSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find_first_of("xX");
    auto number = [](const std::string& s, int& out) {
        // Five digits at most keep atoi clear of overflow, and signs and spaces are refused.
        // "540x960x2" fails because the part after the first x is "960x2".
        if (s.empty() || s.size() > 5 || s.find_first_not_of("0123456789") != std::string::npos) return false;
        out = std::atoi(s.c_str());
        return true;
    };
    int w = 0, h = 0;
    if (x == std::string::npos || !number(text.substr(0, x), w) || !number(text.substr(x + 1), h))
        return "'" + text + "' is not a size like 540x960";
    if (w < 90 || h < 160 || w > 8192 || h > 8192) return "'" + text + "' is outside 90x160 to 8192x8192";
    // Written only after both checks, so a rejected text leaves the caller's size unchanged.
    width = w;
    height = h;
    return {};
}

static AppGlobalOptions windowOptions{[](CLI::App& app, AppContext&) {
    WindowSettings& s = WindowSettings::Get();
    app.add_option_function<std::string>(
           "--window",
           [&s](const std::string& text) {
               if (std::string err = WindowSettings::ParseSize(text, s.width, s.height); !err.empty())
                   throw CLI::ValidationError("--window", err);
               s.sizeGiven = true;
           },
           "window size WIDTHxHEIGHT (default 540x960)")
        ->type_name("WxH");
    app.add_flag("--fullscreen", s.fullscreen, "start in full screen (F11 toggles)");
    app.add_flag("--mute", s.mute, "play without sound");
    app.add_option("--screenshot", s.screenshot, "save one frame of the window to this PNG file and close")
        ->type_name("FILE");
    app.add_option("--after", s.after, "game seconds to wait before the screenshot (default 1)")
        ->check(CLI::Range(0.0, 3600.0))
        ->type_name("SECONDS");
}};
