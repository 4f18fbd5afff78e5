// The debug log: free text lines written to stderr and appended to a log file
// in the data directory. Tests may capture the lines to check the game's fixed
// messages, and may silence stderr.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vd {

class Log {
public:
    // Writes one line (a newline is added).
    static void Info(std::string_view text);
    // Opens (appends to) the log file; an empty path closes it.
    static void SetFile(const std::string& path);
    // Turns the copy on stderr on or off (on by default).
    static void SetEcho(bool echo);
    // Keeps every line written from now on in memory until StopCapture.
    static void StartCapture();
    static std::vector<std::string> StopCapture();
    // The captured lines so far (capture stays on).
    static const std::vector<std::string>& Captured();
    // True when a captured line contains `text`.
    static bool CapturedContains(std::string_view text);
};

}  // namespace vd
