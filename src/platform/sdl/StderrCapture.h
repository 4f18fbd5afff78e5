// Holds back what the C libraries under SDL write straight to the process's
// standard error while a call runs (the sound library prints a page of its own
// configuration errors when a machine has no sound card), so that it can go to
// the game's log instead of the player's console. Capturing swaps file
// descriptor 2 for a private temporary file and puts it back on Release (or at
// destruction); the game's own log lines written meanwhile are held back too,
// so a capture should wrap only the library call.
#pragma once

#include <string>

namespace vd::sdl {

class StderrCapture {
public:
    // Starts capturing; when that is not possible, the output simply stays on stderr.
    StderrCapture();
    ~StderrCapture();
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // Puts stderr back and returns what was written in the meantime (once; "" after that).
    std::string Release();

private:
    int saved_ = -1;  // the real stderr while capturing
    int file_ = -1;   // where the captured text went
};

}  // namespace vd::sdl
