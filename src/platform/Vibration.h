// The device-vibration service: initialised once at start-up, then asked for
// short vibrations of a number of milliseconds. Desktops have no motor, so the
// local implementation counts the requests and raises a signal for each (the
// window may show it; tests read the count).
#pragma once

#include "platform/Signal.h"

namespace vd {

class Vibration {
public:
    static void Init();
    static bool Initialized();
    // Asks for one vibration; ignored (and counted as refused) before Init.
    static void Vibrate(int milliseconds);
    static int Count();
    static int LastMilliseconds();
    // Raised with the milliseconds of each vibration made.
    static Signal<int>& Vibrated();
    // Back to the state before Init, with no handler connected (tests).
    static void Reset();
};

}  // namespace vd
