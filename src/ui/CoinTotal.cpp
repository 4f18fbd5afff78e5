#include "ui/CoinTotal.h"

#include <string>

#include "data/Data.h"
#include "data/EventController.h"

void CoinTotal::Awake() {
    EventController::CoinTotalChanged.Attach(this, &CoinTotal::UpdateCoinText);
    UpdateCoinText();
}

void CoinTotal::OnDestroy() { EventController::CoinTotalChanged.Detach(this, &CoinTotal::UpdateCoinText); }

void CoinTotal::UpdateCoinText() {
    if (text) text->text = std::to_string(Data::Get(keys::CoinTotal));
}

void MedalTotal::Awake() {
    EventController::MedalTotalChanged.Attach(this, &MedalTotal::UpdateMedalText);
    UpdateMedalText();
}

void MedalTotal::OnDestroy() { EventController::MedalTotalChanged.Detach(this, &MedalTotal::UpdateMedalText); }

void MedalTotal::UpdateMedalText() {
    if (textMedalTotal) textMedalTotal->text = std::to_string(Data::Get(keys::TotalGoldMedal));
}
