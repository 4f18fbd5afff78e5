// The state of the primary pointer (the finger, or the left mouse button) as
// rules that only care whether the player is touching read it: held now, went
// down this frame, went up this frame. The input layer (or a test) reports
// presses and releases; "this frame" is the frame being run, or the next one
// when reported between frames.
#pragma once

#include <cstdint>

namespace vd {

class PrimaryPointer {
public:
    static void Press();
    static void Release();
    static bool Held();
    static bool WentDown();
    static bool WentUp();
    // True when held, or pressed or released in this frame.
    static bool Touched() { return Held() || WentDown() || WentUp(); }
    static void Reset();
};

}  // namespace vd
