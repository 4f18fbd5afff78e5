/*
 * Ties stored event progress to a season id. Sync compares the running season with the recorded
 * one and resets the counters when a later season has begun, while Claim and IsClaimed work on a
 * separate log whose entries carry the season id. Sync has to run before progress is read, or the
 * counters may still be those of the season before.
 */
#include "events/EventSeasons.h"

#include <algorithm>
#include <vector>

#include "data/Constants.h"
#include "data/Data.h"
#include "data/EventCalendarResources.h"
#include "data/JsonHelper.h"
#include "events/TGDatas.h"
#include "platform/Clock.h"
#include "platform/Log.h"

namespace {

const std::vector<EventSeason>& Seasons(EventKind kind) {
    const EventCalendarResources& c = EventCalendarResources::Current();
    return kind == EventKind::RescueParty ? c.RescueParty : c.Thanksgiving;
}

const EventSeason* Running(EventKind kind, vd::DateTime now) {
    const EventCalendarResources& c = EventCalendarResources::Current();
    return kind == EventKind::RescueParty ? c.RescuePartyAt(now) : c.ThanksgivingAt(now);
}

const char* RecordKey(EventKind kind) {
    return kind == EventKind::RescueParty ? EventSeasons::SEASON_RESCUE_PARTY : EventSeasons::SEASON_TG;
}

const char* Name(EventKind kind) { return kind == EventKind::RescueParty ? "RescueParty" : "TG"; }

// Puts the event's counters and flags back to their starting values; the first-open flags start as
// true, the claim flags as false. The claim log is left alone, since its entries already name
// their season.
void ClearProgress(EventKind kind) {
    if (kind == EventKind::RescueParty) {
        Data::Set(keys::TotalGoldMedal, 0);
        Data::Set(keys::FirstOpenRescuePartyInHome, true);
        Data::Set(keys::FirstOpenRescuePartyInGame, true);
        Data::Set(keys::ClaimFirstSkinHalloween, false);
        return;
    }
    Data::Set(keys::TotalTurkey, 0);
    Data::Set(keys::TotalTurkeyText, 0);
    TGDatas::SetClaimedItems({});
    Data::Set(keys::IsClaimedGoldEventThanksGiving, false);
    Data::Set(keys::DailyRewardEventCurrent, 0);
    Data::Set(keys::LastTimeClaimDailyEvent, "");
}

void SyncOne(EventKind kind, vd::DateTime now) {
    const EventSeason* running = Running(kind, now);
    // Between seasons nothing changes, so the last season's progress stays readable until the next
    // one starts.
    if (!running) return;
    const std::string recorded = Data::GetString(RecordKey(kind), "");
    if (recorded == running->Id) return;
    // With no record yet, the clearing is skipped and only the id is written below.
    if (!recorded.empty()) {
        const auto& all = Seasons(kind);
        // A recorded id that the calendar does not list cannot be compared by date, so it counts
        // as an earlier season and the progress is cleared.
        const auto old = std::find_if(all.begin(), all.end(), [&](const EventSeason& s) { return s.Id == recorded; });
        // Back in an older season (the clock was moved back): its progress stays as it is.
        if (old != all.end() && running->Start < old->Start) return;
        vd::Log::Info(std::string("A new ") + Name(kind) + " season (" + running->Id + ") starts from zero");
        ClearProgress(kind);
    }
    // Written after the clearing, so if that is cut short the old id is still there and the next
    // Sync clears again.
    Data::SetString(RecordKey(kind), running->Id);
}

// For example, claim "collect/7" in Thanksgiving season "S2" gives "TG/S2/collect/7". Changing
// this form would make claims already stored unrecognisable.
std::string Entry(EventKind kind, const std::string& claimId) {
    return std::string(Name(kind)) + "/" + EventSeasons::CurrentSeason(kind) + "/" + claimId;
}

std::vector<std::string> Log() {
    const std::string raw = Data::GetString(EventSeasons::CLAIMS, "");
    return raw.empty() ? std::vector<std::string>{} : JsonHelper::FromJson<std::string>(raw);
}

}  // namespace

void EventSeasons::Sync() {
    // One clock reading serves both events, so they are judged at the same moment.
    const vd::DateTime now = vd::Clock::Now();
    SyncOne(EventKind::RescueParty, now);
    SyncOne(EventKind::Thanksgiving, now);
}

std::string EventSeasons::CurrentSeason(EventKind kind) {
    const EventSeason* s = EventCalendarResources::Reference(Seasons(kind), vd::Clock::Now());
    return s ? s->Id : "";
}

bool EventSeasons::IsClaimed(EventKind kind, const std::string& claimId) {
    const auto log = Log();
    return std::find(log.begin(), log.end(), Entry(kind, claimId)) != log.end();
}

// The entry is stored before true is returned, so a caller that pays only on true cannot pay the
// same claim twice in a season.
bool EventSeasons::Claim(EventKind kind, const std::string& claimId) {
    auto log = Log();
    const std::string entry = Entry(kind, claimId);
    if (std::find(log.begin(), log.end(), entry) != log.end()) return false;
    log.push_back(entry);
    Data::SetString(CLAIMS, JsonHelper::ToJson(log));
    return true;
}

bool EventSeasons::IsRescuePartyLive() { return Data::TimeToRescueParty().TotalMilliseconds() > 0; }

// Counts from the later of two dates: with a device stamp on the 1st and a season start on the
// 3rd, the wait ends just after the same time on the 8th. Exactly 5 days is not enough, and a
// stamp that cannot be parsed gives false.
bool EventSeasons::IsRescuePartyAfter5Days() {
    const vd::DateTime now = vd::Clock::Now();
    auto from = Data::ParseDateTime(Data::Get(keys::DateTimeStartRescueParty));
    if (!from) return false;
    if (const EventSeason* s = EventCalendarResources::Reference(Seasons(EventKind::RescueParty), now))
        from = std::max(*from, s->Start);
    return (now - *from).TotalDays() > 5;
}
