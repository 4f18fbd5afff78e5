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
    // Once the season is over the count stands at zero instead of running on below it.
    if (text) text->text = Util::FormatTime(left.TotalSeconds() > 0 ? left : vd::TimeSpan{});
    return left.TotalSeconds() > 0;
}

bool RescuePartyCountdown::Step() {
    const vd::TimeSpan left = Data::TimeToRescueParty();
    if (text) text->text = Util::FormatTime(left.TotalSeconds() > 0 ? left : vd::TimeSpan{});
    return true;
}
