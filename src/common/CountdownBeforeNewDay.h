// A label that shows the time left until a daily limit lifts (hours:minutes:seconds),
// refreshed every second: by default until the end of the calendar day, or until
// whatever `timeLeft` answers (the game day's turn, for the features that step on
// 24-hour periods since the first start). It never shows a time below zero.
#pragma once

#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/DateTime.h"
#include "platform/LocalizationLabel.h"

class CountdownBeforeNewDay : public vd::Component {
public:
    vd::LocalizationLabel* countdownText = nullptr;  // found on the object when not set
    std::string pattern;
    std::function<vd::TimeSpan()> timeLeft;  // empty: the end of the calendar day

    void Countdown();

protected:
    void Start() override;
};
