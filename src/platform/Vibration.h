// The device-vibration service: initialised once at start-up, then asked for
// short vibrations of a number of milliseconds. Desktops have no motor, so the
// local implementation counts the requests and hands each to a listener (the
// window may show it; tests read the count).
#pragma once

#include <functional>

namespace vd {

class Vibration {
public:
    static void Init();
    static bool Initialized();
    // Asks for one vibration; ignored (and counted as refused) before Init.
    static void Vibrate(int milliseconds);
    static int Count();
    static int LastMilliseconds();
    static void SetListener(std::function<void(int milliseconds)> listener);
    // Back to the state before Init (tests).
    static void Reset();
};

}  // namespace vd
