// The daily quests: each game day offers one set of quests (the sets repeat in
// turn), each a kind of event to repeat a number of times for a coin bonus.
// Reports made during a level are held back (NumberTemp) and only stored when
// the next level number is stored; a replay drops them. Progress, claimed and
// notice-shown flags are stored per quest Id; each set also keeps the game
// day its progress belongs to ("DAILY_QUEST_DAY" + set index), so that a set
// coming round again starts afresh. Loaded from
// assets/catalogues/daily_quests.json.
#pragma once

#include <string>
#include <vector>

#include "data/DailyQuestType.h"
#include "data/ProgressCounter.h"
#include "platform/Signal.h"

class CatalogueReader;

struct DailyQuestData {
    DailyQuestType Type = DailyQuestType::NormalEnemy;
    std::string Text;    // description; "{}" stands for the target
    std::string Sprite;  // icon
};

struct DailyQuestDayItem : ProgressCounter {
    DailyQuestDayItem() : ProgressCounter(keys::DailyQuestProgress) {}

    const DailyQuestData* dailyQuestData = nullptr;  // linked by Type when the quests are reset
    DailyQuestType Type = DailyQuestType::NormalEnemy;
    int Bonus = 0;

    bool IsShownNoti() const;
    void SetIsShownNoti(bool value);
    // The kind's text with "{}" replaced by the target.
    std::string Title() const { return WithTarget(dailyQuestData ? dailyQuestData->Text : std::string()); }
    std::string Sprite() const { return dailyQuestData ? dailyQuestData->Sprite : std::string(); }
};

struct DailyQuestDay {
    std::vector<DailyQuestDayItem> DailyQuestDayItems;
};

class DailyQuestResources {
public:
    std::vector<DailyQuestData> DailyQuestDatas;  // one per kind
    std::vector<DailyQuestDay> DailyQuestDays;    // at least one

    // Raised with a quest that was just reported, is completed and unclaimed and whose notice
    // was never shown (the in-level quest notice listens while it exists).
    static inline vd::Signal<DailyQuestDayItem&> QuestNotice;

    static DailyQuestResources Load(const CatalogueReader& in);

    // Today's set: DailyQuestDays[TotalDays mod number of sets].
    DailyQuestDay& DailyQuestDayCurrent();
    // Reports `value` events of a kind (a kind that today's set lacks is not counted).
    void IncreaseByType(DailyQuestType type, int value);
    // The first quest of today's set of that kind, or null.
    DailyQuestDayItem* GetItemByType(DailyQuestType type);
    void CheckNumber(DailyQuestType type, int value, DailyQuestDayItem& item);
    void CheckNotiQuest(DailyQuestDayItem& item);
    // Stores the held-back progress of today's set, then clears it.
    void UpdateNumberCurrent();
    // Drops the held-back progress.
    void ResetNumberTemp();
    // The daily reset: clears the progress and claims of every set except today's, and today's
    // too when its progress was made on an earlier day (the set came round again after days
    // away); then links the quests to their kinds.
    void Reset();
    // Records that today's set holds today's progress (called whenever it is stored or claimed).
    void StampToday();
    bool HasNoti();
    // Reports the completion of the current world, when it is complete.
    void CheckCompleteCastle();

private:
    DailyQuestDay& DayAt(int totalDays);
    int SetIndex(int totalDays) const;
    // Clears a quest of a past day.
    static void Clear(DailyQuestDayItem& item);
    // Points every quest at the description of its kind.
    void Link();
};
