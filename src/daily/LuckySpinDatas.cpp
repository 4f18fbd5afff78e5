#include "daily/LuckySpinDatas.h"

#include "daily/LuckySpinResources.h"
#include "daily/WheelCooldown.h"
#include "data/Data.h"
#include "platform/Clock.h"

std::string LuckySpinDatas::LuckySpinTimeStart() {
    return Data::GetString(LuckySpinConstants::LUCKY_SPIN_TIME_START, "");
}

void LuckySpinDatas::SetLuckySpinTimeStart(const std::string& value) {
    Data::SetString(LuckySpinConstants::LUCKY_SPIN_TIME_START, value);
}

int LuckySpinDatas::SecondsRemaining() {
    return WheelCooldown::SecondsRemaining(LuckySpinTimeStart(), vd::Clock::Now(),
                                           LuckySpinResources::Current().CooldownSeconds);
}

bool LuckySpinDatas::HasNoti() {
    return SecondsRemaining() <= 0;
}
