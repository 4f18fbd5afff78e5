// Tweens and sequences on the fixed-step frame loop: easing values, timing of
// sequences, kill by target, loops, unscaled time, punch and linked objects.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/GameHost.h"
#include "platform/Time.h"
#include "platform/Tweens.h"

using namespace vd;

// Pins each curve at its two ends, which have to be 0 and 1 so that a tween starts and lands
// exactly, and at the midpoint, which tells most of the curves apart.
TEST(Ease, KnownValuesAtStartMiddleAndEnd) {
    struct Case {
        Ease ease;
        float mid;
    };
    // The midpoints follow from the powers: InCubic is 0.5^3 = 0.125, OutCubic is 1 - 0.125 =
    // 0.875 and OutQuint is 1 - 0.5^5 = 0.96875. OutBack mirrors InBack, 1 - (-0.0876975) =
    // 1.0876975. Default gives 0.75, as a quadratic ease-out does.
    const Case cases[] = {
        {Ease::Linear, 0.5f},        {Ease::InQuad, 0.25f},      {Ease::InCubic, 0.125f},   {Ease::OutCubic, 0.875f},
        {Ease::OutBack, 1.0876975f}, {Ease::OutQuint, 0.96875f}, {Ease::OutQuart, 0.9375f}, {Ease::InOutBack, 0.5f},
        {Ease::InBack, -0.0876975f}, {Ease::Default, 0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(Evaluate(c.ease, 0), 0, 1e-6);
        EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.mid, 1e-5);
        EXPECT_NEAR(Evaluate(c.ease, 1), 1, 1e-6);
    }
    // The Back curves overshoot between the ends.
    EXPECT_GT(Evaluate(Ease::OutBack, 0.8f), 1.0f);
    // Easing results may leave the range 0 to 1, so code that uses them must not assume a clamped
    // value.
    EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0.0f);
}

namespace {
// Gives each test its own host and a short way to advance it. A frame lasts 0.1 s unless told
// otherwise, so n frames are n / 10 seconds and the expected positions can be worked out by hand.
class TweenTest : public ::testing::Test {
protected:
    GameObject* Object(const char* name = "o") { return GameObject::Create(name); }
    void Frames(int n, double dt = 0.1) {
        for (int i = 0; i < n; ++i) host.Step(dt);
    }
    GameHost host;
};
}  // namespace

TEST_F(TweenTest, SequenceOfIntervalCallbackAppendAndJoinLandsOnTime) {
    Transform& t = Object()->transform();
    std::vector<std::string> log;
    auto seq = Tweens::MakeSequence();
    // Append places a step after what is already there, while Join starts it together with the
    // step appended last. Here the move runs from 1 s to 3 s, the scale from 1 s to 2 s, and the
    // callbacks sit at 1 s and 3 s.
    seq->AppendInterval(1.0f)
        ->AppendCallback([&] { log.push_back("A@" + std::to_string(Time::frameCount())); })
        ->Append(Tweens::DOLocalMoveX(t, 10, 2)->SetEase(Ease::Linear))
        ->Join(Tweens::DOScale(t, 2, 1)->SetEase(Ease::Linear)->OnComplete([&] { log.push_back("scaled"); }))
        ->AppendCallback([&] { log.push_back("B@" + std::to_string(Time::frameCount())); });
    bool done = false;
    seq->OnComplete([&] { done = true; });
    // The joined scale ends inside the move, so it adds nothing: 1 + 2 = 3.
    EXPECT_FLOAT_EQ(seq->Duration(), 3.0f);

    Frames(9);
    EXPECT_TRUE(log.empty());
    // The tenth frame reaches 1 s exactly. The callback fires in that frame, not one later, and
    // the move has only just begun, so x is still 0.
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"A@10"}));
    EXPECT_NEAR(t.localPosition().x, 0, 1e-4);
    Frames(10);  // 2 s: halfway through the move, the joined scale is done
    EXPECT_NEAR(t.localPosition().x, 5, 1e-4);
    EXPECT_NEAR(t.localScale().x, 2, 1e-5);
    EXPECT_EQ(log.back(), "scaled");
    // The last callback and the sequence's own completion both fall in frame 30, after which the
    // sequence is no longer active.
    Frames(10);
    EXPECT_NEAR(t.localPosition().x, 10, 1e-5);
    EXPECT_EQ(log.back(), "B@30");
    EXPECT_TRUE(done);
    EXPECT_FALSE(seq->IsActive());
}

TEST_F(TweenTest, KillByTargetWithAndWithoutCompleting) {
    Transform& a = Object("a")->transform();
    Transform& b = Object("b")->transform();
    int completedA = 0, completedB = 0;
    Tweens::DOLocalMoveX(a, 10, 1)->SetEase(Ease::Linear)->OnComplete([&] { ++completedA; });
    Tweens::DOLocalMoveX(b, 10, 1)->SetEase(Ease::Linear)->OnComplete([&] { ++completedB; });
    // This scale also has b as its target, so the kill on b below counts it and finishes it along
    // with the move.
    auto unrelated = Tweens::DOScale(b, 3, 1);
    Frames(3);
    // Kill returns how many tweens it stopped. Without completion, x stays at 3 of 10 after 0.3 s
    // and OnComplete is not called.
    EXPECT_EQ(Tweens::Kill(&a, false), 1);
    EXPECT_NEAR(a.localPosition().x, 3, 1e-4);
    EXPECT_EQ(completedA, 0);
    // With completion, both tweens jump to their end values at once, x to 10 and the scale to 3,
    // and OnComplete runs during the call.
    EXPECT_EQ(Tweens::Kill(&b, true), 2);
    EXPECT_FLOAT_EQ(b.localPosition().x, 10);
    EXPECT_EQ(completedB, 1);
    EXPECT_FLOAT_EQ(b.localScale().x, 3);
    // Two seconds go past both original end times, which would expose a tween that kept moving or
    // completed a second time.
    Frames(20);
    EXPECT_NEAR(a.localPosition().x, 3, 1e-4) << "a killed tween stays where it was";
    EXPECT_EQ(completedB, 1);

    // Completing a sequence runs the callbacks it had not reached yet, in order.
    std::vector<int> order;
    auto seq = Tweens::MakeSequence();
    seq->AppendCallback([&] { order.push_back(1); })->AppendInterval(5)->AppendCallback([&] { order.push_back(2); });
    // A target is only an address to match against, so a sequence that animates no object can use
    // a local variable's.
    seq->SetTarget(&order);
    // No frame has run yet, so both callbacks are still pending; completing runs them in order
    // without waiting out the 5 s between them.
    Tweens::Kill(&order, true);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(TweenTest, UnscaledTweensAndRoutinesRunAtTimeScaleZero) {
    Transform& t = Object()->transform();
    Tweens::DOLocalMoveX(t, 10, 1)->SetEase(Ease::Linear);
    // SetUpdate(true) puts this tween on unscaled time; the one on x stays on scaled time. They
    // differ in nothing else but the axis.
    Tweens::DOLocalMoveY(t, 10, 1)->SetEase(Ease::Linear)->SetUpdate(true);
    int scaled = 0, unscaled = 0;
    class Host : public Component {};
    Host* c = t.gameObject().AddComponent<Host>();
    c->StartRoutine([&]() -> Routine {
        co_await WaitForSeconds{0.5};
        ++scaled;
    });
    c->StartRoutine([&]() -> Routine {
        co_await WaitForSecondsRealtime{0.5};
        ++unscaled;
    });
    Time::SetTimeScale(0);
    // Half a second of real time passes and no scaled time: y gets halfway and the realtime wait
    // ends, while x and the scaled wait have not advanced at all.
    Frames(5);
    EXPECT_FLOAT_EQ(t.localPosition().x, 0);
    EXPECT_NEAR(t.localPosition().y, 5, 1e-4);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(unscaled, 1);
    Time::SetTimeScale(1);
    // Scaled time starts again from where it stood, so these five frames are the first half second
    // that x and the scaled routine see.
    Frames(5);
    EXPECT_NEAR(t.localPosition().x, 5, 1e-4);
    EXPECT_EQ(scaled, 1);
}

TEST_F(TweenTest, LoopsYoyoRestartAndEndless) {
    Transform& t = Object()->transform();
    int steps = 0;
    // With Yoyo each loop is one leg, so two loops are one trip out and one back. At 1.5 s x is 10
    // - 5 = 5, at 2 s it is 0 again, and OnStepComplete has run once per leg.
    Tweens::DOLocalMoveX(t, 10, 1)->SetEase(Ease::Linear)->SetLoops(2, LoopType::Yoyo)->OnStepComplete([&] {
        ++steps;
    });
    Frames(15);
    EXPECT_NEAR(t.localPosition().x, 5, 1e-4) << "halfway back";
    Frames(5);
    EXPECT_NEAR(t.localPosition().x, 0, 1e-4);
    EXPECT_EQ(steps, 2);

    Transform& r = Object("r")->transform();
    int completed = 0;
    // A turn to 360 ends at the angle it began with, so the shortest way would be no motion at
    // all. FastBeyond360 makes it go all the way round, and half of the 0.1 s duration gives 180.
    auto endless = Tweens::DOLocalRotateZ(r, 360, 0.1f, RotateMode::FastBeyond360)
                       ->SetEase(Ease::Linear)
                       ->SetLoops(-1)
                       ->OnComplete([&] { ++completed; });
    host.Step(0.05);
    EXPECT_NEAR(r.localRotationZ(), 180, 1e-3) << "a full turn, not the shortest way to 0";
    // Another 1.5 s is fifteen more turns, and the tween is still active with OnComplete not
    // called.
    Frames(30, 0.05);
    EXPECT_TRUE(endless->IsActive());
    endless->Kill(true);  // an endless tween cannot be completed: it only stops
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(endless->IsActive());
}

TEST_F(TweenTest, DelayCounterAndPunch) {
    // The counter itself starts from 0, so -1 can only mean that the setter has not been called
    // yet.
    int value = -1;
    Tweens::DOCounter(0, 100, 1, [&](int v) { value = v; })->SetEase(Ease::Linear)->SetDelay(0.5f);
    Frames(4);
    EXPECT_EQ(value, -1) << "nothing moves during the delay";
    // One second in total, less the 0.5 s delay, leaves the counter halfway: 50. Five more frames
    // finish it at 1.5 s.
    Frames(6);
    EXPECT_EQ(value, 50);
    Frames(5);
    EXPECT_EQ(value, 100);

    Transform& t = Object()->transform();
    t.SetLocalScale({1, 1, 1});
    Tweens::DOPunchScale(t, {0.3f, 0.3f, 0}, 0.5f, 10, 1);
    // Both extremes start well outside the expected range, so the first frame replaces them.
    float largest = 0, smallest = 2;
    // Thirty frames of 1/60 s cover the punch's 0.5 s exactly, so the last one has to put the
    // scale back to rest.
    for (int i = 0; i < 30; ++i) {
        host.Step(1.0 / 60);
        largest = std::max(largest, t.localScale().x);
        smallest = std::min(smallest, t.localScale().x);
    }
    EXPECT_GT(largest, 1.2f);
    EXPECT_LT(smallest, 1.0f) << "elasticity swings back past the rest scale";
    EXPECT_EQ(t.localScale(), (Vec3{1, 1, 1})) << "a punch returns exactly to rest";
}

TEST_F(TweenTest, DestroyingAnObjectKillsItsTweensWithoutCompleting) {
    GameObject* o = Object();
    int completed = 0;
    Tweens::DOLocalMoveX(o->transform(), 10, 1)->OnComplete([&] { ++completed; });
    auto seq = Tweens::MakeSequence();
    // The scale tween is owned by a sequence that has no target of its own here. Destroying the
    // object must end the whole sequence, not just the step inside it.
    seq->Append(Tweens::DOScale(o->transform(), 2, 1));
    Frames(2);
    GameObject::Destroy(o);
    Frames(20);  // would touch freed memory if the tweens kept running
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(seq->IsActive());
    EXPECT_EQ(host.tweens().ActiveCount(), 0);
}

TEST_F(TweenTest, DelayedCallAndCallbacksThatKillTheirOwnSequence) {
    int fired = 0;
    Tweens::DelayedCall(0.3f, [&] { ++fired; });
    // At 0.2 s the call is not yet due; the third frame reaches 0.3 s and fires it.
    Frames(2);
    EXPECT_EQ(fired, 0);
    Frames(1);
    EXPECT_EQ(fired, 1);

    std::vector<int> order;
    SequencePtr seq = Tweens::MakeSequence();
    // Both callbacks sit at time 0 and come due in the same frame. The kill therefore has to take
    // effect while the sequence is still running its callbacks, or 2 would be recorded as well.
    seq->AppendCallback([&] {
           order.push_back(1);
           seq->Kill();
       })
        ->AppendCallback([&] { order.push_back(2); });
    Frames(3);
    EXPECT_EQ(order, (std::vector<int>{1}));
}

// A component's delayed calls and sequences die with its object: a call that
// uses the component never runs once the component is gone, and one on an
// object that is only switched off still runs.
TEST_F(TweenTest, AComponentsDelayedCallsAndSequencesDieWithItsObject) {
    // Bump reads a member of the component, so a call made after the object was destroyed would go
    // through a dangling pointer.
    struct Owner : Component {
        int* calls = nullptr;
        void Bump() { ++*calls; }
    };
    int calls = 0;
    Owner* kept = Object("kept")->AddComponent<Owner>();
    Owner* gone = Object("gone")->AddComponent<Owner>();
    Owner* asleep = Object("asleep")->AddComponent<Owner>();
    for (Owner* o : {kept, gone, asleep}) {
        o->calls = &calls;
        // After and MakeSequence are called on the component rather than on Tweens, and that is
        // what ties the pending work to its object. Each owner gets two calls, both due at 0.5 s.
        o->After(0.5f, [o] { o->Bump(); });
        o->MakeSequence()->AppendInterval(0.5f)->AppendCallback([o] { o->Bump(); });
    }
    // Switching the object off leaves these calls pending, unlike those made with Invoke, which
    // are dropped on deactivation.
    asleep->gameObject().SetActive(false);
    GameObject::Destroy(&gone->gameObject());
    // One second is twice the delay, so a call that has not run by now was cancelled and is not
    // just late.
    Frames(10);
    EXPECT_EQ(calls, 4);  // two for the kept owner, two for the switched-off one
}
