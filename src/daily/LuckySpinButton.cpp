/*
 * Decides once, in Awake, whether the button is there, by the time left to the event, and on a
 * click opens the wheel's window in place of the current popup.
 */
#include "daily/LuckySpinButton.h"

#include "daily/LuckySpinPopup.h"
#include "data/Data.h"
#include "data/EventController.h"
#include "platform/GameObject.h"
#include "ui/PopupController.h"

bool LuckySpinButton::Available() { return Data::TimeToRescueParty().TotalMilliseconds() > 0; }

void LuckySpinButton::Awake() {
    gameObject().SetActive(Available());
    EventController::LuckySpinChanged.Raise();
}

void LuckySpinButton::OnClick() {
    if (PopupController* pc = PopupController::Instance()) pc->Show<LuckySpinPopup>({}, ShowAction::DismissCurrent);
}
