// The two event countdown labels. Each writes the event's time left
// (Util::FormatTime: "3d 4h", or "07:04:09" within the last day) when it
// becomes active and then every second of real time, and stops when it
// becomes inactive. The Thanksgiving one stops by itself after it has written
// a time of zero or less; the Rescue Party one keeps going.
#pragma once

#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/Text.h"

class EventCountdown : public vd::Component {
public:
    vd::Text* text = nullptr;  // found on the object when not set

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Writes the time left; returns false to stop repeating.
    virtual bool Step() = 0;

private:
    vd::RoutineId routine_{};
    bool running_ = false;
};

class TGCountdown : public EventCountdown {
protected:
    bool Step() override;
};

class RescuePartyCountdown : public EventCountdown {
protected:
    bool Step() override;
};
