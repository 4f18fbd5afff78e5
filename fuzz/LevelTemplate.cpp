// Fuzz target: the level template loader and the structural checks that `play` and
// `levels check` run on what it accepts.
#include <cstddef>
#include <cstdint>
#include <string>

#include "content/LevelTemplate.h"
#include "content/LevelValidator.h"
#include "platform/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (vd::Log::SetEcho(false), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (auto level = LevelTemplate::Parse(text, "fuzz.json")) {
        LevelValidator::StructuralFaults(**level);
        LevelValidator::EnemyRooms(**level);
        LevelValidator::Enemies(**level);
    } else if (level.error().rfind("fuzz.json: ", 0) != 0) {
        __builtin_trap();  // every refusal names the file
    }
    return 0;
}
