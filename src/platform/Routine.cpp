/*
 * Steps coroutines frame by frame through the Wait record in each promise. A co_await calls an
 * await_transform overload, which stores the condition and the current frame; AdvanceHandle tests
 * that record on later frames and resumes the coroutine once it is met. The frame number is shared
 * by all routines, so Begin and AdvanceHandle set it before they resume one.
 */
#include "platform/Routine.h"

namespace vd {
namespace {
// The frame number a wait is set in; the routine runner updates it before resuming.
uint64_t g_currentFrame = 0;
// Absorbs rounding in summed frame times: ten steps of 0.1 add up to slightly less than 1, and a
// one-second wait would otherwise need an eleventh.
constexpr double kTimeEpsilon = 1e-7;
}  // namespace

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    wait = Wait{Wait::Kind::Seconds, w.seconds, 0, g_currentFrame, {}, {}};
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    wait = Wait{Wait::Kind::Realtime, w.seconds, 0, g_currentFrame, {}, {}};
    return {};
}
std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = Wait{Wait::Kind::Frame, 0, 0, g_currentFrame, {}, {}};
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    wait = Wait{Wait::Kind::Until, 0, 0, g_currentFrame, std::move(w.condition), {}};
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitWhile w) {
    wait = Wait{Wait::Kind::While, 0, 0, g_currentFrame, std::move(w.condition), {}};
    return {};
}
Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine&& child) {
    // Takes the handle out of the child, so the destructor of the passed Routine does not destroy
    // a frame the parent still waits on.
    Handle h = std::exchange(child.handle_, {});
    if (!h) return {true};
    h.resume();
    if (h.done()) {
        h.destroy();
        return {true};
    }
    wait = Wait{Wait::Kind::Child, 0, 0, g_currentFrame, {}, h};
    return {false};
}

// Works from the innermost child outwards: destroying a parent's frame drops its handle to the
// child but does not destroy the child's frame.
void Routine::DestroyChain(Handle h) {
    if (h.promise().wait.kind == Wait::Kind::Child && h.promise().wait.child) DestroyChain(h.promise().wait.child);
    h.destroy();
}

void Routine::Begin(uint64_t frame) {
    g_currentFrame = frame;
    if (handle_ && !handle_.done()) handle_.resume();
}

bool Routine::AdvanceHandle(Handle h, double dt, double unscaledDt, uint64_t frame) {
    Wait& w = h.promise().wait;
    bool ready = false;
    switch (w.kind) {
        case Wait::Kind::None: ready = true; break;
        case Wait::Kind::Frame: ready = frame > w.setFrame; break;
        case Wait::Kind::Seconds:
        case Wait::Kind::Realtime:
            // A one-second wait set in frame 10 with dt 0.5 holds 0.5 after frame 11 and ends in
            // frame 12.
            if (frame > w.setFrame) w.elapsed += (w.kind == Wait::Kind::Seconds ? dt : unscaledDt);
            ready = frame > w.setFrame && w.elapsed + kTimeEpsilon >= w.seconds;
            break;
        case Wait::Kind::Until: ready = frame > w.setFrame && (!w.condition || w.condition()); break;
        case Wait::Kind::While: ready = frame > w.setFrame && (!w.condition || !w.condition()); break;
        case Wait::Kind::Child:
            if (frame > w.setFrame && AdvanceHandle(w.child, dt, unscaledDt, frame)) {
                w.child.destroy();
                w.child = {};
                ready = true;
            }
            break;
    }
    if (!ready) return false;
    // Cleared before the resume, because the next co_await writes its Wait into this same object.
    w = Wait{};
    g_currentFrame = frame;
    h.resume();
    return h.done();
}

bool Routine::Advance(double dt, double unscaledDt, uint64_t frame) {
    if (Done()) return true;
    return AdvanceHandle(handle_, dt, unscaledDt, frame);
}

}  // namespace vd
