// The local remote configuration: a JSON object of key/value strings read from
// "remote_config.json" in the data directory (or a file named on the command
// line). Numbers and booleans are taken as their text. The file is watched for
// changes by its modification time and size.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "platform/Result.h"

namespace vd {

class RemoteConfigFile {
public:
    explicit RemoteConfigFile(std::string path) : path_(std::move(path)) {}
    const std::string& path() const { return path_; }

    // Reads the file. A missing file reads as no values; a bad one leaves the values as they
    // were and fails with an error naming the file and the key.
    Status Load();
    // True when the file was created, removed or rewritten since the last Load.
    bool Changed() const;
    const std::map<std::string, std::string>& values() const { return values_; }

private:
    struct Stamp {
        bool exists = false;
        std::filesystem::file_time_type time{};
        std::uintmax_t size = 0;
        bool operator==(const Stamp&) const = default;
    };
    Stamp Current() const;

    std::string path_;
    std::map<std::string, std::string> values_;
    Stamp stamp_;
};

}  // namespace vd
