/*
 * Answers the Thanksgiving date questions from the calendar and the clock, and keeps the claimed
 * reward ids as one JSON string in the stored data.
 */
#include "events/TGDatas.h"

#include "data/Data.h"
#include "data/EventCalendarResources.h"
#include "data/JsonHelper.h"
#include "platform/Clock.h"

bool TGDatas::IsInTG() { return EventCalendarResources::Current().ThanksgivingAt(vd::Clock::Now()) != nullptr; }

vd::TimeSpan TGDatas::TimeToTG() { return EventCalendarResources::Current().ThanksgivingTimeLeft(vd::Clock::Now()); }

bool TGDatas::IsAfter5Days() {
    const vd::DateTime now = vd::Clock::Now();
    const EventSeason* s = EventCalendarResources::Reference(EventCalendarResources::Current().Thanksgiving, now);
    // Without a season the answer is false, and exactly 5.0 days is still too early.
    return s && (now - s->Top100From).TotalDays() > 5;
}

std::vector<std::string> TGDatas::ClaimedItems() {
    const std::string raw = Data::Get(keys::TgClaimedItems);
    // Nothing stored means nothing claimed, so the parser is skipped.
    if (raw.empty()) return {};
    return JsonHelper::FromJson<std::string>(raw);
}
void TGDatas::SetClaimedItems(const std::vector<std::string>& items) {
    Data::Set(keys::TgClaimedItems, JsonHelper::ToJson(items));
}
