// What happens to the window on top when another window is shown over it:
// it stays visible under the new one, it is closed, or it is hidden and comes
// back when the window above it closes.
#pragma once

#include <cstdint>

enum class ShowAction : int32_t {
    DoNothing = 0,
    DismissCurrent = 1,
    PauseCurrent = 2,
};
