#include "events/EventBadge.h"

#include "data/EventController.h"

void EventBadge::Awake() {
    for (auto* slot : {&EventController::MedalTotalChanged, &EventController::TurkeyTotalChanged,
                       &EventController::DailyEventClaim, &EventController::LuckySpinChanged})
        slot->Attach(this, &EventBadge::Refresh);
}

void EventBadge::OnDestroy() {
    for (auto* slot : {&EventController::MedalTotalChanged, &EventController::TurkeyTotalChanged,
                       &EventController::DailyEventClaim, &EventController::LuckySpinChanged})
        slot->Detach(this, &EventBadge::Refresh);
}

void EventBadge::Refresh() {
    if (dot) dot->SetActive(rule && rule());
}
