// The kinds of red-dot badge a home or screen button can carry; ButtonNoti
// answers each with its rule. Stored as a 32-bit value in layouts.
#pragma once

#include <cstdint>

enum class NotiType : int32_t {
    Universe = 0,
    World = 1,
    Build = 2,
    Skin = 3,
    Daily = 4,
    Achievement = 5,
    DailyQuest = 6,
    Facebook = 7,
    Leaderboard = 8,
    AchievementDailyQuest = 9,
    RescueParty = 10,
    LuckySpin = 11,
    ThanksGiving = 12,
    ThanksGiving2 = 13,
};
