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

void DailyQuestItem::OnClickClaim() {
    if (!item || !item->HasNoti()) return;  // not completed, or claimed already
    if (!Data::IsClaimFirstDailyQuest()) Data::SetIsClaimFirstDailyQuest(true);
    const int final = Data::CoinTotal() + item->Bonus;
    CoinGeneration* flight = popup ? popup->coinGeneration : nullptr;
    if (flight)
        flight->GenerateCoin([] { Data::SetCoinTotal(Data::CoinTotal() + 1); }, [final] { Data::SetCoinTotal(final); },
                             row.claimButton);
    else
        Data::SetCoinTotal(final);
    item->SetIsClaimed(true);
    if (ResourcesController::DailyQuest) ResourcesController::DailyQuest->StampToday();
    Reset();
}
