// Fuzz target: the move list of `play --moves` and `--autoplay`.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/MoveList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const vd::Result<std::vector<int>> moves =
        MoveList::Parse("--moves", std::string(reinterpret_cast<const char*>(data), size));
    if (!moves) {
        if (moves.error().empty()) __builtin_trap();  // a refusal always says why
        return 0;
    }
    for (int m : *moves)
        if (m < 0) __builtin_trap();
    return 0;
}
