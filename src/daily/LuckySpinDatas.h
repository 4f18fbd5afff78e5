// The lucky spin's stored state and names: the time of the last paid spin,
// kept as the player data's date-time text under "LUCKY_SPIN_TIME_START"
// (empty: never spun), and the string constants of the feature.
#pragma once

#include <string>

struct LuckySpinConstants {
    static constexpr const char* LUCKY_SPIN_TIME_START = "LUCKY_SPIN_TIME_START";
    static constexpr const char* CLICK_LUCKY_SPIN = "CLICK_LUCKY_SPIN";
    static constexpr const char* CLICK_FREE_LUCKY_SPIN = "CLICK_FREE_LUCKY_SPIN";
};

class LuckySpinDatas {
public:
    static std::string LuckySpinTimeStart();
    static void SetLuckySpinTimeStart(const std::string& value);
    // Whole seconds until the next paid spin (0 or less: it may be spun now).
    static int SecondsRemaining();
    // The badge rule: never spun, or the cooldown is over.
    static bool HasNoti();
};
