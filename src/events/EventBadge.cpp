/*
 * Ties a badge's dot to its rule through four signals; a badge without a rule keeps its dot
 * hidden.
 */
#include "events/EventBadge.h"

#include "data/EventController.h"

void EventBadge::Awake() {
    for (vd::Signal<>* changed : {&EventController::MedalTotalChanged, &EventController::TurkeyTotalChanged,
                                  &EventController::DailyEventClaim, &EventController::LuckySpinChanged})
        Listen(*changed, [this] { Refresh(); });
}

void EventBadge::Refresh() {
    if (dot) dot->SetActive(rule && rule());
}
