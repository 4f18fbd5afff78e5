/*
 * Works out the wait afresh on each call from the stored start time, the clock and the catalogue's
 * cooldown, keeping no state of its own.
 */
#include "daily/LuckySpinDatas.h"

#include "daily/LuckySpinResources.h"
#include "daily/WheelCooldown.h"
#include "data/Data.h"
#include "platform/Clock.h"

int LuckySpinDatas::SecondsRemaining() {
    return WheelCooldown::SecondsRemaining(Data::Get(keys::LuckySpinTimeStart), vd::Clock::Now(),
                                           LuckySpinResources::Current().CooldownSeconds);
}

bool LuckySpinDatas::HasNoti() { return SecondsRemaining() <= 0; }
