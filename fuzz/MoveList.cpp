// Fuzz target: the move list of `play --moves` and `--autoplay`.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/MoveList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<int> moves;
    std::string error;
    const bool ok = MoveList::Parse("--moves", std::string(reinterpret_cast<const char*>(data), size), moves, error);
    if (!ok && error.empty()) __builtin_trap();  // a refusal always says why
    for (int m : moves)
        if (m < 0) __builtin_trap();
    return 0;
}
