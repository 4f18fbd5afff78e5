#include "platform/Vibration.h"

namespace vd {
namespace {
struct VibrationState {
    bool initialized = false;
    int count = 0;
    int lastMs = 0;
    std::function<void(int)> listener;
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
    ++s.count;
    s.lastMs = milliseconds;
    if (s.listener) s.listener(milliseconds);
}

int Vibration::Count() { return S().count; }
int Vibration::LastMilliseconds() { return S().lastMs; }
void Vibration::SetListener(std::function<void(int)> listener) { S().listener = std::move(listener); }
void Vibration::Reset() { S() = VibrationState{}; }

}  // namespace vd
