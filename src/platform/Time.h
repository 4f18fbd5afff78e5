// Frame time as the game reads it: the scaled and unscaled duration of the
// current frame, the time since start in both, the global time scale (0 pauses
// everything that runs on scaled time), the frame count and the target frame
// rate the windowed loop aims for. The GameHost writes these once per frame.
#pragma once

#include <cstdint>

namespace vd {

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static double time();
    static double unscaledTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static uint64_t frameCount();
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);

private:
    friend class GameHost;
    static void Reset();
    static void BeginFrame(double dt);
};

}  // namespace vd
