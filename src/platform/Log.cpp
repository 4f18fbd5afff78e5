/*
 * Sends each line to as many as three places: stderr, the open log file and the capture list. Info
 * and Warn share Write and differ only in whether they ask for the console copy; the switches, the
 * file and the captured lines live in one static state.
 */
#include "platform/Log.h"

#include <cstdio>
#include <iostream>

#include "platform/AppendFile.h"

namespace vd {
namespace {
struct LogState {
    bool echo = true;
    bool verbose = false;
    bool capturing = false;
    std::vector<std::string> captured;
    AppendFile file;
};
LogState& State() {
    static LogState state;
    return state;
}
}  // namespace

namespace {
void Write(std::string_view text, bool console) {
    LogState& s = State();
    // With echo off even warnings stay off stderr, while the file and the capture still get them.
    if (s.echo && console) {
        std::cerr.write(text.data(), static_cast<std::streamsize>(text.size()));
        std::cerr.put('\n');
    }
    if (s.file.IsOpen()) s.file.WriteLine(text);
    if (s.capturing) s.captured.emplace_back(text);
}
}  // namespace

void Log::Info(std::string_view text) { Write(text, State().verbose); }
void Log::Warn(std::string_view text) { Write(text, true); }

void Log::SetFile(const std::string& path) {
    LogState& s = State();
    s.file.Close();
    if (path.empty()) return;
    if (Status opened = s.file.Open(path); !opened)
        Write("Log: " + opened.error() + "; the log is not kept in a file", true);
}

void Log::SetEcho(bool echo) { State().echo = echo; }
void Log::SetVerbose(bool verbose) { State().verbose = verbose; }

void Log::StartCapture() {
    State().capturing = true;
    State().captured.clear();
}

std::vector<std::string> Log::StopCapture() {
    LogState& s = State();
    s.capturing = false;
    // Moves the lines out to the caller; StartCapture clears the list before it is used again.
    return std::move(s.captured);
}

// Refers to the live list, so it changes as further lines are captured.
const std::vector<std::string>& Log::Captured() { return State().captured; }

bool Log::CapturedContains(std::string_view text) {
    for (const auto& line : State().captured)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace vd
