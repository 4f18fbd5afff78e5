// A file that lines are appended to (the log, the analytics events). It is opened
// without following a symbolic link and only when it is a regular file, so that a
// link planted in the data directory cannot turn the game's appends into writes
// to some other file of the player's.
#pragma once

#include <string>
#include <string_view>

#include "platform/Result.h"

namespace vd {

class AppendFile {
public:
    AppendFile() = default;
    ~AppendFile();
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;

    // Opens (creating when absent) `path` for appending; says why not when it cannot.
    Status Open(const std::string& path);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }
    // Appends `text` and a line break in one write; false when the write failed.
    bool WriteLine(std::string_view text);

    // Opens, appends one line and closes: for files written now and then.
    static Status AppendLine(const std::string& path, std::string_view text);

private:
    int fd_ = -1;
};

}  // namespace vd
