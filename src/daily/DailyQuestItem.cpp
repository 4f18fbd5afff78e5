/*
 * Draws a quest row from the stored quest and pays its bonus. Both methods do nothing until `item`
 * is set.
 */
#include "daily/DailyQuestItem.h"

#include "daily/DailyQuestPopup.h"
#include "data/Data.h"
#include "data/ResourcesController.h"

void DailyQuestItem::Reset() {
    if (!item) return;
    QuestRow::State s;
    s.sprite = item->Sprite();
    s.term = "DailyQuestItem_txt" + std::string(ToString(item->Type)) + "Type";
    s.target = item->NumberTarget;
    s.current = item->NumberCurrent();
    s.number = item->Number();
    s.bonus = item->Bonus;
    s.completed = item->IsUnlocked();
    s.claimed = item->IsClaimed();
    row.Show(s);
}

// The quest is marked claimed at once, not when the flight lands, so a second press during the
// flight stops at HasNoti.
void DailyQuestItem::OnClickClaim() {
    if (!item || !item->HasNoti()) return;  // not completed, or claimed already
    if (!Data::Get(keys::IsClaimFirstDailyQuest)) Data::Set(keys::IsClaimFirstDailyQuest, true);
    // The end total is fixed beforehand: the flight's steps of 1 are only for show, and its end
    // callback writes the exact sum.
    const int final = Data::Get(keys::CoinTotal) + item->Bonus;
    CoinGeneration* flight = popup ? popup->coinGeneration : nullptr;
    if (flight)
        flight->GenerateCoin([] { Data::Set(keys::CoinTotal, Data::Get(keys::CoinTotal) + 1); },
                             [final] { Data::Set(keys::CoinTotal, final); }, row.claimButton);
    else Data::Set(keys::CoinTotal, final);
    item->SetIsClaimed(true);
    if (ResourcesController::DailyQuest) ResourcesController::DailyQuest->StampToday();
    Reset();
}
