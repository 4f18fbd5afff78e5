/*
 * Shows the stored coin and medal totals as text. Each counter listens for its change event and
 * reads the total afresh from Data, so the event needs no amount.
 */
#include "ui/CoinTotal.h"

#include <string>

#include "data/Data.h"
#include "data/EventController.h"

void CoinTotal::Awake() {
    Listen(EventController::CoinTotalChanged, [this] { UpdateCoinText(); });
    UpdateCoinText();
}

void CoinTotal::UpdateCoinText() {
    if (text) text->text = std::to_string(Data::Get(keys::CoinTotal));
}

void MedalTotal::Awake() {
    Listen(EventController::MedalTotalChanged, [this] { UpdateMedalText(); });
    UpdateMedalText();
}

void MedalTotal::UpdateMedalText() {
    if (textMedalTotal) textMedalTotal->text = std::to_string(Data::Get(keys::TotalGoldMedal));
}
