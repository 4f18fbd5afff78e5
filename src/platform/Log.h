// The debug log: free text lines appended to a log file in the data directory.
// Info lines (what the game is doing) go to the file only, unless the log is
// verbose; warnings (something is missing or failed and the game carries on)
// also go to stderr, so the console stays quiet while nothing is wrong. Tests
// may capture the lines to check the game's fixed messages, and may silence
// stderr altogether.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vd {

class Log {
public:
    // Writes one line (a newline is added): to the file, and to stderr when verbose.
    static void Info(std::string_view text);
    // Writes one line to the file and to stderr.
    static void Warn(std::string_view text);
    // Opens (appends to) the log file; an empty path closes it.
    static void SetFile(const std::string& path);
    // Turns the copy on stderr on or off (on by default).
    static void SetEcho(bool echo);
    // When on, info lines are copied to stderr too (off by default).
    static void SetVerbose(bool verbose);
    // Keeps every line written from now on in memory until StopCapture.
    static void StartCapture();
    static std::vector<std::string> StopCapture();
    // The captured lines so far (capture stays on).
    static const std::vector<std::string>& Captured();
    // True when a captured line contains `text`.
    static bool CapturedContains(std::string_view text);
};

}  // namespace vd
