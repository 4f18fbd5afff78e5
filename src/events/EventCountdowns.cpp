/*
 * Runs each countdown label as a routine owned by its component: OnEnable starts the loop, the
 * subclass's Step writes the text and says whether to go on, and OnDisable ends it.
 */
#include "events/EventCountdowns.h"

#include "common/Util.h"
#include "data/Data.h"
#include "events/TGDatas.h"
#include "platform/GameObject.h"

void EventCountdown::OnEnable() {
    if (!text) text = gameObject().GetComponent<vd::Text>();
    // A loop still running is stopped first, so one label never has two routines writing to it.
    if (running_) StopRoutine(routine_);
    running_ = true;
    routine_ = StartRoutine([this]() -> vd::Routine {
        while (Step()) co_await vd::WaitForSecondsRealtime{1};
        running_ = false;
    });
}

void EventCountdown::OnDisable() {
    if (running_) StopRoutine(routine_);
    running_ = false;
}

bool TGCountdown::Step() {
    const vd::TimeSpan left = TGDatas::TimeToTG();
    if (text) text->text = Util::FormatTime(left);
    return left.TotalSeconds() > 0;
}

bool RescuePartyCountdown::Step() {
    if (text) text->text = Util::FormatTime(Data::TimeToRescueParty());
    return true;
}
