/*
 * Reads the season lists of two events and tells which season is running and how much time is
 * left. ReadSeasons holds each list to time order without overlaps, and the later searches rely on
 * that. RescuePartyAt and ThanksgivingAt give null outside a season, while Reference still picks
 * one to measure from, which is what the time-left methods use. Current prefers a published
 * calendar and otherwise reads the shipped file once.
 */
#include "data/EventCalendarResources.h"

#include <set>

#include "data/CatalogueReader.h"
#include "platform/Log.h"
#include "platform/Paths.h"

namespace {

vd::DateTime ReadDate(const CatalogueReader& r, const char* name) {
    const std::string text = r.String(name);
    const auto at = vd::DateTime::ParseIso(text);
    if (!at) r.Fail(name, "\"" + text + "\" is not a date-time of the form yyyy-MM-dd HH:mm");
    return *at;
}

std::vector<EventSeason> ReadSeasons(const CatalogueReader& in, const char* name, bool top100) {
    std::vector<EventSeason> seasons;
    std::set<std::string> ids;
    in.Each(name, [&](const CatalogueReader& r, int) {
        EventSeason s;
        s.Id = r.String("Season");
        if (s.Id.empty()) r.Fail("Season", "must not be empty");
        if (!ids.insert(s.Id).second) r.Fail("Season", "\"" + s.Id + "\" is used twice");
        s.Start = ReadDate(r, "Start");
        s.End = ReadDate(r, "End");
        // Equal dates are refused as well, so a season has some length.
        if (!(s.Start < s.End)) r.Fail("End", "must come after Start");
        if (top100) {
            s.Top100From = ReadDate(r, "Top100From");
            // The top-100 phase may begin exactly at Start, but not at End.
            if (s.Top100From < s.Start || !(s.Top100From < s.End))
                r.Fail("Top100From", "must lie between Start and End");
        } else {
            // Events without a top-100 phase still get a defined date here.
            s.Top100From = s.Start;
        }
        // Comparing with the season just before is enough, since that one was checked against its
        // own predecessor. A season may start at the very moment the previous one ends.
        if (!seasons.empty() && s.Start < seasons.back().End)
            r.Fail("Start", "must not come before the end of the season listed before it");
        seasons.push_back(s);
    });
    if (seasons.empty()) in.Fail(name, "lists no season");
    return seasons;
}

}  // namespace

EventCalendarResources EventCalendarResources::Load(const CatalogueReader& in) {
    EventCalendarResources r;
    r.RescueParty = ReadSeasons(in, "RescueParty", false);
    r.Thanksgiving = ReadSeasons(in, "Thanksgiving", true);
    return r;
}

namespace {
const EventCalendarResources*& Published() {
    static const EventCalendarResources* published = nullptr;
    return published;
}
}  // namespace

const EventCalendarResources& EventCalendarResources::Current() {
    if (const EventCalendarResources* p = Published()) return *p;
    // A failed read is kept as an empty calendar, so no season runs until a calendar is published.
    static const EventCalendarResources shipped = [] {
        const std::string path = vd::Paths::Asset("catalogues") + "/event_calendar.json";
        auto read = CatalogueReader::ReadFile<EventCalendarResources>(path);
        if (read) return std::move(*read);
        vd::Log::Info("No event runs: " + read.error());
        return EventCalendarResources{};
    }();
    return shipped;
}

// The calendar is not copied; it must outlive its use through Current.
void EventCalendarResources::Publish(const EventCalendarResources* calendar) { Published() = calendar; }

const EventSeason* EventCalendarResources::RescuePartyAt(vd::DateTime now) const {
    // Start counts as inside and End does not, so of two seasons that touch, only the later one
    // matches at the shared moment.
    for (const EventSeason& s : RescueParty)
        if (s.Start <= now && now < s.End) return &s;
    return nullptr;
}

const EventSeason* EventCalendarResources::ThanksgivingAt(vd::DateTime now) const {
    // Both ends are excluded here: at exactly Start the result is still null.
    for (const EventSeason& s : Thanksgiving)
        if (s.Start < now && now < s.End) return &s;
    return nullptr;
}

const EventSeason* EventCalendarResources::Reference(const std::vector<EventSeason>& seasons, vd::DateTime now) {
    const EventSeason* last = nullptr;
    // The list is in time order, so the last match is the season that started most recently. With
    // seasons on days 1 to 5 and 10 to 20, day 7 gives the first and day 12 the second; before day
    // 1 nothing matches and the first is used.
    for (const EventSeason& s : seasons)
        if (s.Start <= now) last = &s;
    if (last) return last;
    return seasons.empty() ? nullptr : &seasons.front();
}

namespace {
vd::TimeSpan TimeLeft(const std::vector<EventSeason>& seasons, vd::DateTime now) {
    const EventSeason* s = EventCalendarResources::Reference(seasons, now);
    // With no seasons at all, a small negative span stands for "none running".
    if (!s) return vd::TimeSpan::FromMilliseconds(-1);
    // Three days before the first season this gives minus three days; End minus now would be
    // positive and look like a running season.
    if (now < s->Start) return now - s->Start;  // before the first season
    // Between seasons this is negative: on day 7, after a season that ended on day 5, it is minus
    // two days.
    return s->End - now;
}
}  // namespace

vd::TimeSpan EventCalendarResources::RescuePartyTimeLeft(vd::DateTime now) const { return TimeLeft(RescueParty, now); }

vd::TimeSpan EventCalendarResources::ThanksgivingTimeLeft(vd::DateTime now) const {
    return TimeLeft(Thanksgiving, now);
}
