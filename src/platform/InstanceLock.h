// One running game per data directory. Two games on one save would each keep
// their own picture of the progress and overwrite the other's (a second window
// winning level 1 would set the level back from 2 to 1), so the game takes an
// exclusive lock on a file in the data directory before it opens the store and
// a second game on the same directory is refused with a clear message. The
// operating system drops the lock when the process ends, killed or not.
#pragma once

#include <optional>
#include <string>

namespace vd {

class InstanceLock {
public:
    struct Refusal {
        bool heldByAnother = false;  // else the lock file itself could not be made or locked
        std::string message;
    };
    // Takes the lock of `dir` for the rest of the run; says why not when it cannot.
    // Taking it again is a no-op.
    static std::optional<Refusal> Acquire(const std::string& dir);
    // Gives the lock back (for tests; the game keeps it until it ends).
    static void Release();
    // The lock file inside a data directory.
    static std::string FileIn(const std::string& dir);
};

}  // namespace vd
