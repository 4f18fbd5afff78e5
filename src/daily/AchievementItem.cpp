/*
 * Shows one achievement in its row and pays its bonus when claimed, with or without a coin flight.
 */
#include "daily/AchievementItem.h"

#include "daily/AchievementPopup.h"
#include "data/Data.h"

void AchievementItem::Reset() {
    if (!data) return;
    QuestRow::State s;
    s.sprite = data->Sprite;
    s.term = "AchieveItem_txt" + std::string(ToString(data->Type)) + "Type";
    s.target = data->NumberTarget;
    s.current = data->NumberCurrent();
    s.number = data->Number();
    s.bonus = data->Bonus;
    s.completed = data->IsUnlocked();
    s.claimed = data->IsClaimed();
    row.Show(s);
}

void AchievementItem::OnClickClaim() {
    if (!data || !data->HasNoti()) return;
    // Fixed before any coin lands: with 100 coins and a bonus of 50 the flight counts up by ones,
    // and done sets exactly 150.
    const int final = Data::Get(keys::CoinTotal) + data->Bonus;
    AchievementPopup* owner = popup;
    auto done = [final, owner] {
        Data::Set(keys::CoinTotal, final);
        if (owner) owner->UpdateProgress(true);
    };
    CoinGeneration* flight = popup ? popup->coinGeneration : nullptr;
    if (flight)
        flight->GenerateCoin([] { Data::Set(keys::CoinTotal, Data::Get(keys::CoinTotal) + 1); }, done, row.claimButton);
    // Marked before done can run below, so UpdateProgress already counts this claim.
    data->SetIsClaimed(true);
    Reset();
    if (!flight) done();
}
