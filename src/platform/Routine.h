// Frame-stepped routines: C++20 coroutines that the frame loop resumes once
// their wait is over. A routine is written as a function returning Routine and
// waits with
//     co_await WaitForSeconds{1.5};          // scaled game time
//     co_await WaitForSecondsRealtime{0.5};  // unscaled time, runs at time scale 0
//     co_await NextFrame{};                  // one frame
//     co_await WaitUntil{[&] { return ready; }};
//     co_await OtherRoutine();               // a nested routine, to its end
// Waits start counting on the frame after they begin, so results are the same at
// any fixed time step. Routines run on the main thread inside the frame loop, after
// the components' Update. Start them through Component::StartRoutine.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace vd {

using RoutineId = uint64_t;

struct WaitForSeconds {
    double seconds;
};
struct WaitForSecondsRealtime {
    double seconds;
};
struct NextFrame {};
struct WaitUntil {
    std::function<bool()> condition;
};
struct WaitWhile {
    std::function<bool()> condition;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // What the routine is waiting for.
    struct Wait {
        enum class Kind { None, Frame, Seconds, Realtime, Until, While, Child } kind = Kind::None;
        double seconds = 0;
        double elapsed = 0;
        uint64_t setFrame = 0;
        std::function<bool()> condition;
        Handle child;
    };

    struct promise_type {
        Wait wait;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        // The frame loop raises nothing: a routine that throws ends the program loudly.
        void unhandled_exception() { std::terminate(); }

        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(WaitForSecondsRealtime w);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitUntil w);
        std::suspend_always await_transform(WaitWhile w);
        // A nested routine runs at once up to its first wait; the parent resumes when it ends.
        struct ChildAwaiter {
            bool done;
            bool await_ready() const noexcept { return done; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        ChildAwaiter await_transform(Routine&& child);
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }
    // Runs the routine up to its first wait.
    void Begin(uint64_t frame);
    // Advances the routine by one frame of the given scaled and unscaled time.
    // Returns true when it has ended.
    bool Advance(double dt, double unscaledDt, uint64_t frame);

private:
    void Reset() {
        if (handle_) {
            DestroyChain(handle_);
            handle_ = {};
        }
    }
    static void DestroyChain(Handle h);
    static bool AdvanceHandle(Handle h, double dt, double unscaledDt, uint64_t frame);
    Handle handle_;
};

}  // namespace vd
