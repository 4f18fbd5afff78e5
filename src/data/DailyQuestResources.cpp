/*
 * Picks today's set of quests from the day number, counts reported events on it and clears sets
 * whose progress is out of date. A report enters through IncreaseByType, is stored at once or held
 * back by CheckNumber according to its kind, and may then raise the notice. Held counts wait in
 * the items until UpdateNumberCurrent commits them or ResetNumberTemp drops them. Storing progress
 * goes together with StampToday, because Reset compares that stamp with the current day to decide
 * whether today's set may keep its progress.
 */
#include "data/DailyQuestResources.h"

#include <algorithm>
#include <set>

#include "data/CatalogueReader.h"
#include "data/Data.h"
#include "data/ResourcesController.h"
#include "data/WorldCompletion.h"

// The flag is stored under the quest's Id plus a suffix, so changing an Id in the catalogue loses
// the flag.
bool DailyQuestDayItem::IsShownNoti() const { return Data::IsUnlocked(Id + "ShownNoti"); }

void DailyQuestDayItem::SetIsShownNoti(bool value) { Data::SetIsUnlocked(Id + "ShownNoti", value); }

DailyQuestResources DailyQuestResources::Load(const CatalogueReader& in) {
    DailyQuestResources r;
    // The kinds are read before the days because every quest below is checked against this list.
    in.Each("DailyQuestDatas", [&](const CatalogueReader& d, int) {
        DailyQuestData q;
        q.Type = d.Enum("Type", DailyQuestTypeNames());
        q.Text = d.String("Text");
        q.Sprite = d.String("Sprite", "");
        r.DailyQuestDatas.push_back(std::move(q));
    });
    // One set of Ids spans all the days: stored progress is keyed by Id, so two quests sharing one
    // would share their progress, even on different days.
    std::set<std::string> ids;
    in.Each("DailyQuestDays", [&](const CatalogueReader& day, int) {
        DailyQuestDay set;
        day.Each("DailyQuestDayItems", [&](const CatalogueReader& d, int) {
            DailyQuestDayItem item;
            item.Type = d.Enum("Type", DailyQuestTypeNames());
            item.Id = d.String("Id");
            if (item.Id.empty()) d.Fail("Id", "must not be empty");
            if (!ids.insert(item.Id).second) d.Fail("Id", "\"" + item.Id + "\" is used twice");
            item.NumberTarget = d.Int("NumberTarget");
            if (item.NumberTarget <= 0) d.Fail("NumberTarget", "must be at least 1");
            item.Bonus = d.Int("Bonus");
            if (item.Bonus < 0) d.Fail("Bonus", "must not be negative");
            const bool known = std::any_of(r.DailyQuestDatas.begin(), r.DailyQuestDatas.end(),
                                           [&](const DailyQuestData& q) { return q.Type == item.Type; });
            if (!known) d.Fail("Type", "no entry of DailyQuestDatas describes this kind");
            set.DailyQuestDayItems.push_back(std::move(item));
        });
        r.DailyQuestDays.push_back(std::move(set));
    });
    // SetIndex divides by the number of sets, so an empty list must not get through.
    if (r.DailyQuestDays.empty()) in.Fail("DailyQuestDays", "needs at least one day");
    r.Link();
    return r;
}

// With 7 sets, day 9 gives 2. Day -1 leaves a remainder of -1, and adding 7 makes it 6; the second
// modulo brings remainders that were not negative back into 0 to 6.
int DailyQuestResources::SetIndex(int totalDays) const {
    const int n = static_cast<int>(DailyQuestDays.size());
    // A clock set back before the first start gives negative days: wrap them too.
    return ((totalDays % n) + n) % n;
}

DailyQuestDay& DailyQuestResources::DayAt(int totalDays) {
    return DailyQuestDays[static_cast<size_t>(SetIndex(totalDays))];
}

// The stamp holds the full day number, not the set index, so that two turns of one set can be told
// apart: with 7 sets, days 2 and 9 both use set 2, but the stamps differ.
void DailyQuestResources::StampToday() {
    const int today = Data::TotalDays();
    Data::Set(keys::DailyQuestDay(SetIndex(today)), today);
}

DailyQuestDay& DailyQuestResources::DailyQuestDayCurrent() { return DayAt(Data::TotalDays()); }

DailyQuestDayItem* DailyQuestResources::GetItemByType(DailyQuestType type) {
    for (DailyQuestDayItem& item : DailyQuestDayCurrent().DailyQuestDayItems)
        if (item.Type == type) return &item;
    return nullptr;
}

// Counting comes before the notice, which looks at the progress this report may just have
// completed. If a set held two quests of one kind, the first alone would count.
void DailyQuestResources::IncreaseByType(DailyQuestType type, int value) {
    DailyQuestDayItem* item = GetItemByType(type);
    if (!item) return;
    CheckNumber(type, value, *item);
    CheckNotiQuest(*item);
}

void DailyQuestResources::CheckNumber(DailyQuestType type, int value, DailyQuestDayItem& item) {
    switch (type) {
        case DailyQuestType::CompleteEarth:
        case DailyQuestType::CompleteDesert:
        case DailyQuestType::CompleteIceland:
        case DailyQuestType::CompleteInferno:
        case DailyQuestType::CompleteJade:
        case DailyQuestType::CompleteOlympus:
        case DailyQuestType::LogIntoTheGame:
        case DailyQuestType::WatchVideoReward:
            item.Count(ProgressCounting::Add, value);
            StampToday();
            break;
        // The number of unlocked skins is passed as the new total and `value` is ignored, so
        // reporting the same purchase twice does not count it twice.
        case DailyQuestType::BuySkin:
            item.Count(
                ProgressCounting::SetTo,
                ResourcesController::Hero ? static_cast<int>(ResourcesController::Hero->SkinsIsUnlocked().size()) : 0);
            StampToday();
            break;
        // Held counts are not stamped here; UpdateNumberCurrent stamps the day once they are
        // really stored.
        default: item.Count(ProgressCounting::Held, value); break;
    }
}

void DailyQuestResources::CheckNotiQuest(DailyQuestDayItem& item) {
    if (!QuestNotice.HasListeners()) return;
    // The shown flag is read but not set here, so a completed, unclaimed quest is raised again at
    // its next report until SetIsShownNoti(true) is called.
    if (item.HasNoti() && !item.IsShownNoti()) QuestNotice.Raise(item);
}

void DailyQuestResources::UpdateNumberCurrent() {
    std::vector<DailyQuestDayItem*> stored;
    for (DailyQuestDayItem& item : DailyQuestDayCurrent().DailyQuestDayItems)
        if (item.Commit()) stored.push_back(&item);
    // This clears all the sets, not just the one committed above, so counts held by a set that has
    // since stopped being today's are dropped.
    ResetNumberTemp();
    if (stored.empty()) return;
    StampToday();
    // The notice looks at stored progress, so a quest completed by the level just won is
    // announced now that its progress is stored (at the next level's start).
    for (DailyQuestDayItem* item : stored) CheckNotiQuest(*item);
}

void DailyQuestResources::ResetNumberTemp() {
    for (DailyQuestDay& day : DailyQuestDays)
        for (DailyQuestDayItem& item : day.DailyQuestDayItems) item.NumberTemp = 0;
}

void DailyQuestResources::Clear(DailyQuestDayItem& item) {
    item.SetNumberCurrent(0);
    item.SetIsClaimed(false);
}

// With 7 sets on day 9, set 2 is current: the other six are cleared, and set 2 is cleared if
// stamped 2 but kept if stamped 9.
void DailyQuestResources::Reset() {
    const int today = Data::TotalDays();
    const int current = SetIndex(today);
    for (size_t i = 0; i < DailyQuestDays.size(); ++i) {
        const std::string key = keys::DailyQuestDay(static_cast<int>(i)).name;
        // A set's progress belongs to the day it was last today's set; before any stamp it
        // is taken as today's (a player from before the stamps keeps today's progress).
        const bool stale = static_cast<int>(i) != current || (Data::HasKey(key) && Data::GetInt(key, today) != today);
        if (!stale) continue;
        for (DailyQuestDayItem& item : DailyQuestDays[i].DailyQuestDayItems) Clear(item);
        Data::DeleteKey(key);
    }
    // Stamping comes after the loop; done earlier, it would make old progress of today's set look
    // current.
    StampToday();
    Link();
}

void DailyQuestResources::Link() {
    for (DailyQuestDay& day : DailyQuestDays)
        for (DailyQuestDayItem& item : day.DailyQuestDayItems) {
            // The pointer aims into DailyQuestDatas, so Link must run again after that list
            // changes or the whole object is copied. Moving the object keeps the links, since a
            // moved vector hands over its storage.
            item.dailyQuestData = nullptr;
            for (const DailyQuestData& d : DailyQuestDatas)
                if (d.Type == item.Type) {
                    item.dailyQuestData = &d;
                    break;
                }
        }
}

bool DailyQuestResources::HasNoti() {
    for (const DailyQuestDayItem& item : DailyQuestDayCurrent().DailyQuestDayItems)
        if (item.HasNoti()) return true;
    return false;
}

// Nothing here remembers an earlier report, so a second call while the world is still complete
// reports it again.
void DailyQuestResources::CheckCompleteCastle() {
    if (!ResourcesController::Universe) return;
    const WorldResources* world = ResourcesController::Universe->WorldCurrent();
    if (world && world->IsComplete()) IncreaseByType(CompletionQuestOf(world->WorldType), 1);
}
