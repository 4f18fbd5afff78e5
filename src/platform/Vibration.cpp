/*
 * Keeps the vibration service's state in one static struct: after Init, each request for a
 * positive time updates the count and last length, then raises the signal.
 */
#include "platform/Vibration.h"

namespace vd {
namespace {
struct VibrationState {
    bool initialized = false;
    int count = 0;
    int lastMs = 0;
    Signal<int> vibrated;
};
VibrationState& S() {
    static VibrationState s;
    return s;
}
}  // namespace

void Vibration::Init() { S().initialized = true; }
bool Vibration::Initialized() { return S().initialized; }

void Vibration::Vibrate(int milliseconds) {
    VibrationState& s = S();
    if (!s.initialized || milliseconds <= 0) return;
    // Recorded before the signal is raised, so a handler that reads Count or LastMilliseconds
    // already sees this request.
    ++s.count;
    s.lastMs = milliseconds;
    s.vibrated.Raise(milliseconds);
}

int Vibration::Count() { return S().count; }
int Vibration::LastMilliseconds() { return S().lastMs; }
Signal<int>& Vibration::Vibrated() { return S().vibrated; }
void Vibration::Reset() {
    VibrationState& s = S();
    s.initialized = false;
    s.count = 0;
    s.lastMs = 0;
    s.vibrated.DisconnectAll();
}

}  // namespace vd
