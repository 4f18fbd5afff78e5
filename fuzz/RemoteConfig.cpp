// Fuzz target: the remote configuration file (a JSON object of key/value strings).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "platform/RemoteConfigFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = "/tmp/valdrune-fuzz-remote-" + std::to_string(getpid()) + ".json";
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    vd::RemoteConfigFile file(path);
    if (!file.Load() && !file.values().empty()) __builtin_trap();  // a refused file keeps no value
    return 0;
}
