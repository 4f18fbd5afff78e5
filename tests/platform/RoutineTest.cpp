// Frame-stepped routines: waits counted from the next frame, nesting, and
// stopping with their object.
#include <gtest/gtest.h>

#include "platform/GameHost.h"
#include "platform/Time.h"

using namespace vd;

namespace {
// Routines and delayed calls are started through a component, so an empty one is enough to own
// them here.
class Runner : public Component {};

}  // namespace

TEST(Routine, WaitsCountFromTheNextFrame) {
    GameHost host;
    Runner* r = GameObject::Create("r")->AddComponent<Runner>();
    std::vector<uint64_t> frames;
    bool flag = false;
    auto nested = []() -> Routine { co_await WaitForSeconds{0.2}; };
    // Each wait starts counting in the frame where the one before it ended. With 0.1 s steps the
    // body records frame 0, then 1, then 1 + 10 = 11, then 11 + 2 = 13 after the nested routine,
    // and there it parks on flag.
    r->StartRoutine([&, nested]() -> Routine {
        frames.push_back(Time::frameCount());  // runs at once, up to the first wait
        co_await NextFrame{};
        frames.push_back(Time::frameCount());
        co_await WaitForSeconds{1.0};
        frames.push_back(Time::frameCount());
        co_await nested();
        frames.push_back(Time::frameCount());
        co_await WaitUntil{[&] { return flag; }};
        frames.push_back(Time::frameCount());
    });
    for (int i = 0; i < 20; ++i) host.Step(0.1);
    EXPECT_EQ(frames, (std::vector<uint64_t>{0, 1, 11, 13}));
    flag = true;
    host.Step(0.1);
    EXPECT_EQ(frames.back(), 21u);
    EXPECT_EQ(host.RunningRoutineCount(), 0);
}

TEST(Routine, StopsWhenItsObjectIsDeactivatedOrDestroyed) {
    GameHost host;
    GameObject* o = GameObject::Create("o");
    Runner* r = o->AddComponent<Runner>();
    int ticks = 0;
    // The body runs once inside StartRoutine and once per step after that, so two steps bring
    // ticks to 3.
    r->StartRoutine([&]() -> Routine {
        for (;;) {
            ++ticks;
            co_await NextFrame{};
        }
    });
    int invoked = 0;
    r->Invoke(0.5f, [&] { ++invoked; });
    host.Step(0.1);
    host.Step(0.1);
    EXPECT_EQ(ticks, 3);
    o->SetActive(false);
    // One second carries the clock past the 0.5 s at which the delayed call was due.
    host.RunFor(1.0, 0.1);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(invoked, 0) << "a deactivated object's delayed calls are dropped";
    o->SetActive(true);
    // Reactivation does not revive the stopped loop, but the object accepts a new routine, whose
    // id is nonzero while it waits.
    EXPECT_EQ(r->StartRoutine([&]() -> Routine {
        co_await WaitForSeconds{10};
        ++ticks;
    }) != 0,
              true);
    GameObject::Destroy(o);
    // Runs beyond the 10 s wait, so a routine that outlived its object would have raised ticks to
    // 4.
    host.RunFor(12, 0.1);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(host.RunningRoutineCount(), 0);
}
