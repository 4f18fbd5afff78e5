/*
 * Keeps the frame clock in one shared state that BeginFrame advances and the getters read.
 */
#include "platform/Time.h"

#include <algorithm>

namespace vd {
namespace {
struct TimeState {
    double dt = 0, unscaledDt = 0, time = 0, unscaledTime = 0;
    float scale = 1;
    uint64_t frames = 0;
    int targetFps = 60;
};
TimeState& S() {
    static TimeState s;
    return s;
}
}  // namespace

float Time::deltaTime() { return static_cast<float>(S().dt); }
float Time::unscaledDeltaTime() { return static_cast<float>(S().unscaledDt); }
double Time::time() { return S().time; }
double Time::unscaledTime() { return S().unscaledTime; }
float Time::timeScale() { return S().scale; }
// Negative scales become 0, so scaled time can stop but not be turned backwards by the scale.
void Time::SetTimeScale(float scale) { S().scale = std::max(0.0f, scale); }
uint64_t Time::frameCount() { return S().frames; }
int Time::targetFrameRate() { return S().targetFps; }
void Time::SetTargetFrameRate(int fps) { S().targetFps = fps; }

void Time::Reset() { S() = TimeState{}; }

void Time::BeginFrame(double dt) {
    TimeState& s = S();
    s.unscaledDt = dt;
    // The scale is applied here, so a change during a frame counts from the next one: 0.02 s at
    // scale 0.5 gives 0.01.
    s.dt = dt * s.scale;
    s.time += s.dt;
    s.unscaledTime += dt;
    ++s.frames;
}

}  // namespace vd
