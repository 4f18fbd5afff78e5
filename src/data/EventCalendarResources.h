// The seasons of the two dated events, the Rescue Party and Thanksgiving: when
// each season opens and closes, on the device's local clock, and (for
// Thanksgiving) from when the top-100 reward may be checked. Loaded from
// assets/catalogues/event_calendar.json; every date test of the events asks
// this catalogue, so adding a season is an edit of that file.
//
// The two events compare differently, as their windows always have: the Rescue
// Party runs from its start (included) while its end is still ahead (the
// remaining time is above zero); Thanksgiving runs strictly after its opening
// instant and strictly before its closing one.
#pragma once

#include <string>
#include <vector>

#include "platform/DateTime.h"

class CatalogueReader;

struct EventSeason {
    std::string Id;           // names the season in the player's records ("2022"); unique per event
    vd::DateTime Start;       // opening instant
    vd::DateTime End;         // closing instant
    vd::DateTime Top100From;  // Thanksgiving: the top-100 check may run more than 5 days after this
};

class EventCalendarResources {
public:
    std::vector<EventSeason> RescueParty;   // in date order, not overlapping
    std::vector<EventSeason> Thanksgiving;  // in date order, not overlapping

    // Reads and checks the calendar (through CatalogueReader::Read).
    static EventCalendarResources Load(const CatalogueReader& in);
    // The calendar of the loaded catalogues, or (before the registry has loaded them) the
    // shipped file read once; an unreadable file logs its error and means no season at all.
    static const EventCalendarResources& Current();
    // Makes `calendar` the one Current() answers (the registry does; null falls back to the file).
    static void Publish(const EventCalendarResources* calendar);

    // The Rescue Party season running at `now` (Start <= now < End), or null.
    const EventSeason* RescuePartyAt(vd::DateTime now) const;
    // The Thanksgiving season running at `now` (Start < now < End), or null.
    const EventSeason* ThanksgivingAt(vd::DateTime now) const;
    // The season whose clock the countdowns and waits follow at `now`: the running one, else the
    // last that has opened, else the first to come; null for an event without seasons.
    static const EventSeason* Reference(const std::vector<EventSeason>& seasons, vd::DateTime now);
    // Time left in the Rescue Party at `now`: the running season's end minus now; outside a season
    // the last ended season's end minus now (negative), or, before the first season, now minus its
    // start (negative). Zero or less means the event is not running.
    vd::TimeSpan RescuePartyTimeLeft(vd::DateTime now) const;
    // The same for Thanksgiving (End - now of the reference season).
    vd::TimeSpan ThanksgivingTimeLeft(vd::DateTime now) const;
};
