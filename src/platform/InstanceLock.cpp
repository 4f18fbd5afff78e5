/*
 * Holds an exclusive flock on a file in the data directory through a descriptor kept open in one
 * static record. Acquire returns nullopt on success; the owner's process number goes into the
 * file, where a refused process reads it for its message. The file stays on disk after Release,
 * since the lock counts and not the file's presence.
 */
#include "platform/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace vd {
namespace {
struct Held {
    int fd = -1;
    std::string dir;
};
Held& State() {
    static Held held;
    return held;
}

// The process number the holder wrote into the file, when it can be read.
std::string HolderOf(int fd) {
    char buf[32] = {};
    const ssize_t n = pread(fd, buf, sizeof buf - 1, 0);
    if (n <= 0) return "";
    std::string pid(buf, static_cast<size_t>(n));
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
    // Anything but digits gives an empty string, and the message then leaves the process out.
    for (char c : pid)
        if (c < '0' || c > '9') return "";
    return pid;
}
}  // namespace

std::string InstanceLock::FileIn(const std::string& dir) {
    return (std::filesystem::path(dir) / "valdrune.lock").string();
}

std::optional<InstanceLock::Refusal> InstanceLock::Acquire(const std::string& dir) {
    Held& held = State();
    // Without this, Release below would drop the lock for a moment and another process could take
    // it.
    if (held.fd >= 0 && held.dir == dir) return std::nullopt;
    Release();
    const std::string path = FileIn(dir);
    // There is no O_TRUNC, as a process about to be refused must not wipe the holder's number.
    // O_CLOEXEC keeps the descriptor out of programs started by exec.
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return Refusal{false, "cannot create the lock file '" + path + "': " + std::strerror(errno)};
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved at once, since the calls below may change errno.
        const int err = errno;
        const std::string pid = HolderOf(fd);
        close(fd);
        if (err == EWOULDBLOCK)
            return Refusal{true, "another Valdrune is already running with the data directory '" + dir + "'" +
                                     (pid.empty() ? "" : " (process " + pid + ")") +
                                     "; close it first, as two games on one save would overwrite each "
                                     "other's progress"};
        return Refusal{false, "cannot lock '" + path + "': " + std::strerror(err)};
    }
    const std::string pid = std::to_string(getpid()) + "\n";
    if (ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = pwrite(fd, pid.data(), pid.size(), 0);
    }
    held.fd = fd;
    held.dir = dir;
    return std::nullopt;
}

void InstanceLock::Release() {
    Held& held = State();
    if (held.fd < 0) return;
    close(held.fd);  // closing the descriptor drops the lock
    held.fd = -1;
    held.dir.clear();
}

}  // namespace vd
