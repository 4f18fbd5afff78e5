#include "common/CountdownBeforeNewDay.h"

#include "common/Util.h"
#include "platform/GameObject.h"

void CountdownBeforeNewDay::Start() {
    if (!countdownText) countdownText = gameObject().GetComponent<vd::LocalizationLabel>();
    StartRoutine([this]() -> vd::Routine {
        while (true) {
            Countdown();
            co_await vd::WaitForSeconds{1};
        }
    });
}

void CountdownBeforeNewDay::Countdown() {
    if (!countdownText) return;
    countdownText->SetParameter("VALUE",
                                timeLeft ? Util::CountdownText(timeLeft()) : Util::SecondsToTimeFormatBeforeNewDay());
}
