#include "events/TGDatas.h"

#include "data/Data.h"
#include "data/EventCalendarResources.h"
#include "data/EventController.h"
#include "data/JsonHelper.h"
#include "events/TGConstants.h"
#include "platform/Clock.h"

bool TGDatas::IsInTG() { return EventCalendarResources::Current().ThanksgivingAt(vd::Clock::Now()) != nullptr; }

vd::TimeSpan TGDatas::TimeToTG() { return EventCalendarResources::Current().ThanksgivingTimeLeft(vd::Clock::Now()); }

bool TGDatas::IsAfter5Days() {
    const vd::DateTime now = vd::Clock::Now();
    const EventSeason* s = EventCalendarResources::Reference(EventCalendarResources::Current().Thanksgiving, now);
    return s && (now - s->Top100From).TotalDays() > 5;
}

int TGDatas::TotalTurkey() { return Data::GetInt(TGConstants::TOTAL_TURKEY, 0); }
void TGDatas::SetTotalTurkey(int value) {
    Data::SetInt(TGConstants::TOTAL_TURKEY, value);
    EventController::TurkeyTotalChanged.Raise();
}

int TGDatas::TotalTurkeyText() { return Data::GetInt(TGConstants::TOTAL_TURKEY_TEXT, 0); }
void TGDatas::SetTotalTurkeyText(int value) {
    Data::SetInt(TGConstants::TOTAL_TURKEY_TEXT, value);
    EventController::TurkeyTotalTextChanged.Raise();
}

std::vector<std::string> TGDatas::ClaimedItems() {
    const std::string raw = Data::GetString(TGConstants::TOTAL_ITEMS_CLAIMED, "");
    if (raw.empty()) return {};
    return JsonHelper::FromJson<std::string>(raw);
}
void TGDatas::SetClaimedItems(const std::vector<std::string>& items) {
    Data::SetString(TGConstants::TOTAL_ITEMS_CLAIMED, JsonHelper::ToJson(items));
}

std::string TGDatas::LuckySpinTimeStart() { return Data::GetString(TGConstants::LUCKY_SPIN_TIME_START, ""); }
void TGDatas::SetLuckySpinTimeStart(const std::string& value) {
    Data::SetString(TGConstants::LUCKY_SPIN_TIME_START, value);
}

bool TGDatas::IsClaimedGoldEventThanksGiving() { return Data::GetBool(TGConstants::IS_CLAIMED_GOLD, false); }
void TGDatas::SetIsClaimedGoldEventThanksGiving(bool value) { Data::SetBool(TGConstants::IS_CLAIMED_GOLD, value); }
