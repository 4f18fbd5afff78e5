// The stored keys of the Thanksgiving event. The names carry an older event's
// words ("LETTER"), kept because players' saves already use them.
#pragma once

#include "data/Constants.h"

class TGConstants {
public:
    TGConstants() = delete;
    static constexpr const char* TOTAL_TURKEY = Constants::TOTAL_LETTER;
    static constexpr const char* TOTAL_TURKEY_TEXT = Constants::TOTAL_LETTER_TEXT;
    static constexpr const char* TOTAL_ITEMS_CLAIMED = Constants::TOTAL_ITEM_CLAIMED;
    static constexpr const char* LUCKY_SPIN_TIME_START = Constants::LUCKY_SPIN_TIME_START;
    static constexpr const char* IS_CLAIMED_GOLD = Constants::IsClaimedGoldEventThanksGiving;
};
