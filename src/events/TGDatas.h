// The Thanksgiving event's date tests and counters. The tests read the clock
// anew on every call and ask the event calendar (EventCalendarResources), so
// the event switches on or off at the first test after a boundary. The
// event's stored values are typed keys (keys::TotalTurkey, keys::TotalTurkeyText,
// keys::IsClaimedGoldEventThanksGiving); the shown total runs ahead during a
// level and is brought back to the committed total when the next level loads.
#pragma once

#include <string>
#include <vector>

#include "platform/DateTime.h"

class TGDatas {
public:
    TGDatas() = delete;

    // A Thanksgiving season is running (strictly after its opening, strictly before its close).
    static bool IsInTG();
    // The season's close minus now (negative once it has closed).
    static vd::TimeSpan TimeToTG();
    // More than 5 days (fractional) have passed since the season's top-100 reference date.
    static bool IsAfter5Days();

    // Ids of the calendar's collect rewards already claimed (keys::TgClaimedItems).
    static std::vector<std::string> ClaimedItems();
    static void SetClaimedItems(const std::vector<std::string>& items);
};
