// Fuzz target: the ad settings, as a file (ads.json or --ads-settings) and as the
// command line's key=value text.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "platform/AdSettings.h"
#include "platform/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = "/tmp/valdrune-fuzz-ads-" + std::to_string(getpid()) + ".json";
    static const bool quiet = (vd::Log::SetEcho(false), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    vd::AdSettings::Reset();
    if (vd::AdSettings::UseFile(path)) {
        vd::AdSettings::FillFor("max", vd::AdKind::Rewarded);
        vd::AdSettings::Id("max.sdk_key");
    }
    vd::AdSettings::Reset();
    if (vd::AdSettings::ApplyText(text)) vd::AdSettings::FillFor("topon", vd::AdKind::Banner);
    vd::AdSettings::Reset();
    return 0;
}
