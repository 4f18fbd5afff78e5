/*
 * Lines are appended through a raw POSIX descriptor: Open checks the target and keeps the
 * descriptor, WriteLine writes to it, and Close or the destructor releases it.
 */
#include "platform/AppendFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vd {

AppendFile::~AppendFile() { Close(); }

Status AppendFile::Open(const std::string& path) {
    Close();
    // O_NOFOLLOW makes a link at this path fail with ELOOP, and O_NONBLOCK keeps open from waiting
    // on a FIFO that has no reader.
    const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0) {
        if (errno == ELOOP) return Fail("'" + path + "' is a symbolic link; the game does not write through links");
        return Fail("cannot open '" + path + "': " + std::strerror(errno));
    }
    struct stat st {};
    // The check uses the descriptor, so it covers the very file that was opened; fd_ is set only
    // after it passes.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return Fail("'" + path + "' is not a regular file");
    }
    fd_ = fd;
    return Ok();
}

void AppendFile::Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
}

bool AppendFile::WriteLine(std::string_view text) {
    if (fd_ < 0) return false;
    std::string line(text);
    line += '\n';
    size_t done = 0;
    while (done < line.size()) {
        // A write may take only a part: when 4 of 11 bytes are taken, the next pass sends the
        // other 7.
        const ssize_t n = write(fd_, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

Status AppendFile::AppendLine(const std::string& path, std::string_view text) {
    AppendFile file;
    if (Status opened = file.Open(path); !opened) return opened;
    if (!file.WriteLine(text)) return Fail("cannot append to '" + path + "': " + std::strerror(errno));
    return Ok();
}

}  // namespace vd
