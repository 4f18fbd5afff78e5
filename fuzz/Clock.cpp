// Fuzz target: the --clock flag ("real", a date-time, or an offset like +3d), and the
// clock it sets up read and advanced.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/Clock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (vd::Clock::Configure(text)) {
        vd::Clock::Tick(1.5);
        const vd::DateTime now = vd::Clock::Now();
        (void)now.ToIsoString();
        (void)now.ToInvariantString();
    }
    vd::Clock::UseReal();
    return 0;
}
