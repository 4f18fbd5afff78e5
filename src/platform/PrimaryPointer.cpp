/*
 * Stamps each press and release with a frame number and compares the stamps with the current
 * frame, so both edges expire by themselves as the count moves on.
 */
#include "platform/PrimaryPointer.h"

#include "platform/GameHost.h"
#include "platform/Time.h"

namespace vd {
namespace {
struct PointerState {
    bool held = false;
    uint64_t downFrame = 0, upFrame = 0;  // 0: never
};
PointerState& S() {
    static PointerState s;
    return s;
}
// The frame a press reported now belongs to.
uint64_t ThisFrame() {
    // Between frames the count still names the last frame: at count 7 a press is stamped 8.
    const bool inFrame = GameHost::HasCurrent() && GameHost::Current().InFrame();
    return inFrame ? Time::frameCount() : Time::frameCount() + 1;
}
}  // namespace

void PrimaryPointer::Press() {
    S().held = true;
    S().downFrame = ThisFrame();
}
void PrimaryPointer::Release() {
    S().held = false;
    S().upFrame = ThisFrame();
}
bool PrimaryPointer::Held() { return S().held; }
bool PrimaryPointer::WentDown() { return S().downFrame != 0 && S().downFrame == Time::frameCount(); }
bool PrimaryPointer::WentUp() { return S().upFrame != 0 && S().upFrame == Time::frameCount(); }
void PrimaryPointer::Reset() { S() = PointerState{}; }

}  // namespace vd
