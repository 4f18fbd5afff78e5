#include "ui/CoinTotal.h"

#include <functional>
#include <string>

#include "data/Data.h"
#include "data/EventController.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "ui/ButtonCustom.h"
#include "ui/PopupController.h"

namespace {
// Makes the counter's own object a button that runs `press`, keeping a press the screen gave it.
void MakePressable(vd::Component& counter, std::function<void()> press) {
    vd::GameObject& o = counter.gameObject();
    auto* button = o.GetComponent<ButtonCustom>();
    if (!button) button = o.AddComponent<ButtonCustom>();
    if (!button->onClick) button->onClick = std::move(press);
    if (auto* image = o.GetComponent<vd::Image>()) image->raycastTarget = true;
}
}  // namespace

void CoinTotal::Awake() {
    Listen(EventController::CoinTotalChanged, [this] { UpdateCoinText(); });
    UpdateCoinText();
}

void CoinTotal::Start() {
    UpdateCoinText();
    if (pressable) MakePressable(*this, [this] { ShowShopPopup(); });
}

void CoinTotal::UpdateCoinText() {
    if (text) text->text = std::to_string(Data::Get(keys::CoinTotal));
}

void CoinTotal::ShowShopPopup() {
    if (PopupController* pc = PopupController::Instance()) pc->ShowByName("ShopPopup", {}, ShowAction::DoNothing);
}

void MedalTotal::Awake() {
    Listen(EventController::MedalTotalChanged, [this] { UpdateMedalText(); });
    UpdateMedalText();
}

void MedalTotal::Start() {
    UpdateMedalText();
    if (pressable) MakePressable(*this, [this] { ShowRescuePartyPopup(); });
}

void MedalTotal::UpdateMedalText() {
    if (textMedalTotal) textMedalTotal->text = std::to_string(Data::Get(keys::TotalGoldMedal));
}

void MedalTotal::ShowRescuePartyPopup() {
    Data::Set(keys::FirstOpenRescuePartyInGame, false);
    // The level's Rescue Party badge reads the flag just cleared.
    EventController::MedalTotalChanged.Raise();
    if (PopupController* pc = PopupController::Instance())
        pc->ShowByName("RescuePartyPopup", {}, ShowAction::DoNothing);
}
