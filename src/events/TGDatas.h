// The Thanksgiving event's date tests and counters. The tests read the clock
// anew on every call and ask the event calendar (EventCalendarResources), so
// the event switches on or off at the first test after a boundary. The turkey
// counters are two stored values: TotalTurkey, the committed total that
// rewards, badges and the ranking read, and TotalTurkeyText, the total shown on
// the counters, which runs ahead during a level and is brought back to the
// committed total when the next level loads.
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

    // Committed turkeys; a write raises TurkeyTotalChanged.
    static int TotalTurkey();
    static void SetTotalTurkey(int value);
    // Turkeys shown on the counters; a write raises TurkeyTotalTextChanged.
    static int TotalTurkeyText();
    static void SetTotalTurkeyText(int value);
    // Ids of the calendar's collect rewards already claimed.
    static std::vector<std::string> ClaimedItems();
    static void SetClaimedItems(const std::vector<std::string>& items);
    // The event wheel's clock (date-time text, shared with the everyday wheel's key).
    static std::string LuckySpinTimeStart();
    static void SetLuckySpinTimeStart(const std::string& value);
    // The 50-turkey coin reward has been taken.
    static bool IsClaimedGoldEventThanksGiving();
    static void SetIsClaimedGoldEventThanksGiving(bool value);
};
