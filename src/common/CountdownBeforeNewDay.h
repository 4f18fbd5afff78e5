// A label that shows the time left until the end of the day (hours:minutes:seconds), refreshed every second.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/LocalizationLabel.h"

class CountdownBeforeNewDay : public vd::Component {
public:
    vd::LocalizationLabel* countdownText = nullptr;  // found on the object when not set
    std::string pattern;

    void Countdown();

protected:
    void Start() override;
};
