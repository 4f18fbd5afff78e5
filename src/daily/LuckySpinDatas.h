// The lucky spin's cooldown, read from the time of the last paid spin
// (keys::LuckySpinTimeStart), and the string constants of the feature.
#pragma once

#include <string>

struct LuckySpinConstants {
    static constexpr const char* CLICK_LUCKY_SPIN = "CLICK_LUCKY_SPIN";
    static constexpr const char* CLICK_FREE_LUCKY_SPIN = "CLICK_FREE_LUCKY_SPIN";
};

class LuckySpinDatas {
public:
    // Whole seconds until the next paid spin (0 or less: it may be spun now).
    static int SecondsRemaining();
    // The badge rule: never spun, or the cooldown is over.
    static bool HasNoti();
};
