/*
 * Shows the running turkey total and gives flying turkeys their landing point. In season, Awake
 * subscribes to the total's change event and each update rereads the stored value; out of season
 * it returns before subscribing.
 */
#include "events/TGTurkeyTotal.h"

#include "data/Data.h"
#include "data/EventController.h"
#include "events/DailyRewardPopupEvent.h"
#include "events/TGDatas.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "ui/PopupController.h"

void TGTurkeyTotal::Awake() {
    if (!TGDatas::IsInTG()) {
        gameObject().SetActive(false);
        return;
    }
    Listen(EventController::TurkeyTotalTextChanged, [this] { UpdateTurkeyText(); });
    UpdateTurkeyText();
}

void TGTurkeyTotal::UpdateTurkeyText() {
    if (textTurkeyTotal) textTurkeyTotal->text = std::to_string(Data::Get(keys::TotalTurkeyText));
}

void TGTurkeyTotal::ShowTGPopup() {
    Data::Set(keys::FirstOpenRescuePartyInGame, false);
    EventController::LuckySpinChanged.Raise();
    if (PopupController* pc = PopupController::Instance())
        pc->Show<DailyRewardPopupEvent>({}, ShowAction::DismissCurrent);
}

vd::Vec3 TGTurkeyTotal::TargetWorldPosition() const {
    const vd::GameObject* target = Target ? Target : &gameObject();
    const vd::Vec3 ui = target->transform().position();
    vd::Camera* cam = vd::Camera::main();
    if (!cam) return ui;
    // A screen canvas spans the view's height in its reference units.
    const float perUnit = 2 * cam->orthographicSize / vd::Canvas::referenceResolution.y;
    const vd::Vec3 c = cam->transform().position();
    // Offsets the UI position from the camera's centre: with an orthographic size of 10 and a
    // reference height of 2000, perUnit is 0.01, so x = 300 lands 3 units right of the camera.
    return {c.x + ui.x * perUnit, c.y + ui.y * perUnit, 0};
}
