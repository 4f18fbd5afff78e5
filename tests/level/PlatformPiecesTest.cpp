// The engine pieces the level stands on: physics queries and contacts, the
// animation stand-in's events and loops, and pointer events on colliders.
#include <gtest/gtest.h>

#include <memory>

#include "platform/Camera.h"
#include "platform/GameHost.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Physics2D.h"
#include "platform/PointerInput.h"
#include "platform/SkeletonAnimation.h"
#include "platform/Time.h"

namespace {

using namespace vd;

struct Contacts : public Component, public IContactHandler {
    int enters = 0;
    Collider2D* last = nullptr;
    void OnCollisionEnter2D(const Collision2D& c) override {
        ++enters;
        last = c.otherCollider;
    }
};

TEST(Physics, ABodyFallsOntoAFloorReportsTheContactAndStopsWhenNotSimulated) {
    GameHost host;
    auto world = Physics2D::Create(host);
    GameObject* floor = GameObject::Create("Floor");
    floor->AddComponent<BoxCollider2D>()->size = {10, 1};
    GameObject* box = GameObject::Create("Box");
    box->transform().SetPosition({0, 3, 0});
    auto* rb = box->AddComponent<Rigidbody2D>();
    box->AddComponent<BoxCollider2D>();
    auto* contacts = box->AddComponent<Contacts>();
    host.RunFor(2);
    EXPECT_EQ(contacts->enters, 1);
    EXPECT_EQ(contacts->last, floor->GetComponent<Collider2D>());
    EXPECT_NEAR(box->transform().position().y, 1.0, 0.05);
    rb->SetSimulated(false);
    floor->transform().SetPosition({0, -5, 0});
    host.RunFor(1);
    EXPECT_NEAR(box->transform().position().y, 1.0, 0.05);  // no longer falls
}

TEST(Physics, OverlapQueriesFilterByLayerAndTriggersAndSkipDisabledColliders) {
    GameHost host;
    auto world = Physics2D::Create(host);
    GameObject* area = GameObject::Create("Area");
    auto* search = area->AddComponent<BoxCollider2D>();
    search->size = {6, 2};
    search->isTrigger = true;
    auto add = [](const char* name, int layer, float x, bool trigger) {
        GameObject* o = GameObject::Create(name);
        o->layer = layer;
        o->transform().SetPosition({x, 0, 0});
        auto* c = o->AddComponent<BoxCollider2D>();
        c->isTrigger = trigger;
        return c;
    };
    auto* a = add("a", 9, 1, false);
    auto* b = add("b", 9, -2, true);
    add("other layer", 4, 0, false);
    add("far", 9, 20, false);
    host.Step(1.0 / 60);
    auto found = Physics2D::OverlapCollider(*search, 1 << 9, true);
    EXPECT_EQ(found.size(), 2u);
    EXPECT_EQ(Physics2D::OverlapCollider(*search, 1 << 9, false), std::vector<Collider2D*>{a});
    b->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapCollider(*search, 1 << 9, true), std::vector<Collider2D*>{a});
}

TEST(Physics, IgnoredLayersDoNotCollide) {
    GameHost host;
    auto world = Physics2D::Create(host);
    Physics2D::IgnoreLayerCollision(3, 5, true);
    GameObject* floor = GameObject::Create("Floor");
    floor->layer = 5;
    floor->AddComponent<BoxCollider2D>()->size = {10, 1};
    GameObject* box = GameObject::Create("Box");
    box->layer = 3;
    box->transform().SetPosition({0, 3, 0});
    box->AddComponent<Rigidbody2D>();
    box->AddComponent<BoxCollider2D>();
    host.RunFor(1.5);
    EXPECT_LT(box->transform().position().y, -1);
}

std::shared_ptr<const AnimationSet> Set(const std::string& json) {
    auto set = AnimationSet::Parse(json, "test");
    EXPECT_TRUE(set.ok()) << set.error();
    return set.value_or(nullptr);
}

TEST(Animation, EventsCompleteAndEndFireAtTheirTimes) {
    GameHost host;
    GameObject* o = GameObject::Create("Figure");
    auto* fig = o->AddComponent<SkeletonAnimation>();
    fig->UseSet(Set(
        R"({"animations":{"Attack":{"duration":1,"events":[{"name":"OnBullet","time":0.5},{"name":"EndAttack","time":1}]},
                                     "Idle":{"duration":0.3,"loop":true,"events":[{"name":"Step","time":0}]}}})"));
    std::vector<std::pair<std::string, double>> seen;
    AnimationState* st = fig->AnimationStateOrNull();
    Connection onEvent = st->OnEvent([&](TrackEntry&, const AnimationEvent& e) {
        seen.push_back({e.name, Time::time()});
    });
    int completes = 0, ends = 0;
    Connection onComplete = st->OnComplete([&](TrackEntry&) { ++completes; });
    Connection onEnd = st->OnEnd([&](TrackEntry&) { ++ends; });
    host.Step(1.0 / 60);
    const double t0 = Time::time();
    st->SetAnimation(0, "Attack", false);
    host.RunFor(2);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[0].second - t0, 0.5, 1.0 / 60 + 1e-6);
    EXPECT_NEAR(seen[1].second - t0, 1.0, 1.0 / 60 + 1e-6);
    EXPECT_EQ(completes, 1);
    seen.clear();
    st->SetAnimation(0, "Idle", true);  // replaces Attack: its end notice
    EXPECT_EQ(ends, 1);
    for (int i = 0; i < 31; ++i) host.Step(0.1);  // 3.1 s of a 0.3 s loop, several loops per step end on a boundary
    EXPECT_EQ(completes, 1 + 10);
    EXPECT_EQ(seen.size(), 11u);  // the start of each of the 11 loops begun
}

TEST(Animation, UnknownAnimationIsLoggedAndCompletesAtOnce) {
    GameHost host;
    Log::SetEcho(false);
    Log::StartCapture();
    GameObject* o = GameObject::Create("Figure");
    auto* fig = o->AddComponent<SkeletonAnimation>();
    fig->UseSet(Set(R"({"animations":{}})"));
    int completes = 0;
    Connection onComplete = fig->AnimationStateOrNull()->OnComplete([&](TrackEntry&) { ++completes; });
    fig->AnimationStateOrNull()->SetAnimation(0, "Dance", false);
    host.RunFor(0.1);
    EXPECT_TRUE(Log::CapturedContains("Animation not found: \"Dance\""));
    Log::StopCapture();
    EXPECT_EQ(completes, 1);
}

// A looping 0.1 s animation with an event at 0.05 s, stepped a loop at a time
// (off its boundaries), gives one complete and one event notice per step.
TEST(Animation, AHandlerDisconnectedDuringANoticeIsNotCalledByItAndOneConnectedWaitsForTheNext) {
    GameHost host;
    GameObject* o = GameObject::Create("Figure");
    auto* fig = o->AddComponent<SkeletonAnimation>();
    fig->UseSet(Set(R"({"animations":{"Walk":{"duration":0.1,"loop":true,"events":[{"name":"Step","time":0.05}]},
                                "Walk2":{"duration":0.1,"loop":true}}})"));
    AnimationState* st = fig->AnimationStateOrNull();
    std::vector<std::string> calls;
    Connection self, second, third, late;
    // The first handler leaves after its first call and takes the third with it; it also connects a late one.
    self = st->OnComplete([&](TrackEntry&) {
        calls.push_back("self");
        self.Disconnect();
        third.Disconnect();
        late = st->OnComplete([&](TrackEntry&) { calls.push_back("late"); });
    });
    second = st->OnComplete([&](TrackEntry&) { calls.push_back("second"); });
    third = st->OnComplete([&](TrackEntry&) { calls.push_back("third"); });
    st->SetAnimation(0, "Walk", true);
    host.Step(1.0 / 60);
    host.Step(0.1);
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "second"}));
    calls.clear();
    host.Step(0.1);
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "late"}));

    // A handler that replaces the entry ends the notice: later handlers never see the replaced entry.
    std::vector<std::string> events;
    Connection replacer = st->OnEvent([&](TrackEntry& e, const AnimationEvent&) {
        events.push_back("replacer:" + e.animationName);
        if (e.animationName == "Walk") st->SetAnimation(0, "Walk2", true);
    });
    Connection after =
        st->OnEvent([&](TrackEntry& e, const AnimationEvent&) { events.push_back("after:" + e.animationName); });
    host.Step(0.1);
    EXPECT_EQ(events, (std::vector<std::string>{"replacer:Walk"}));
}

struct Clicks : public Component,
                public IPointerDownHandler,
                public IPointerUpHandler,
                public IPointerEnterHandler,
                public IPointerExitHandler {
    std::vector<std::string> log;
    void OnPointerDown(const PointerEventData&) override { log.push_back("down"); }
    void OnPointerUp(const PointerEventData&) override { log.push_back("up"); }
    void OnPointerEnter(const PointerEventData&) override { log.push_back("enter"); }
    void OnPointerExit(const PointerEventData&) override { log.push_back("exit"); }
};

TEST(Pointer, PressEnterExitAndReleaseGoToTheHandlerThatTookThePress) {
    GameHost host;
    auto world = Physics2D::Create(host);
    PointerInput input(host);
    ScriptedPointer pointer(host, input);
    Camera::SetScreenSize({540, 960});
    GameObject* cam = GameObject::Create("Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>()->orthographicSize = 10;
    GameObject* button = GameObject::Create("Button");
    auto* clicks = button->AddComponent<Clicks>();
    GameObject* shape = GameObject::Create("Shape", &button->transform());  // the handler sits on the parent
    shape->AddComponent<BoxCollider2D>()->size = {2, 2};
    host.Step(1.0 / 60);
    pointer.PressWorld({0, 0, 0});
    pointer.MoveToWorld({5, 0, 0}, 5);
    pointer.Release();
    EXPECT_EQ(clicks->log, (std::vector<std::string>{"enter", "down", "exit", "up"}));
}

struct PointerScene : ::testing::Test {
    GameHost host;
    std::unique_ptr<Physics2DWorld> world = Physics2D::Create(host);
    PointerInput input{host};
    ScriptedPointer pointer{host, input};
    void SetUp() override {
        Camera::SetScreenSize({540, 960});
        GameObject* cam = GameObject::Create("Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>()->orthographicSize = 10;
    }
    // A handler with a 2 x 2 shape under it at `x`.
    Clicks* Handler(const char* name, float x, GameObject** shape = nullptr) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetPosition({x, 0, 0});
        auto* clicks = o->AddComponent<Clicks>();
        GameObject* s = GameObject::Create("Shape", &o->transform());
        s->AddComponent<BoxCollider2D>()->size = {2, 2};
        if (shape) *shape = s;
        return clicks;
    }
};

// A press and a release that both come between two frames (a quick click) still reach the
// handler, as a press on one frame and a release on the next.
TEST_F(PointerScene, AQuickClickBetweenTwoFramesIsNotLost) {
    Clicks* clicks = Handler("Button", 0);
    host.Step(1.0 / 60);
    const Vec2 at = ScriptedPointer::WorldToScreen({0, 0, 0});
    input.SetPointer(at, true);
    input.SetPointer(at, false);
    host.Step(1.0 / 60);
    EXPECT_EQ(clicks->log, (std::vector<std::string>{"enter", "down"}));
    host.Step(1.0 / 60);
    EXPECT_EQ(clicks->log, (std::vector<std::string>{"enter", "down", "up"}));
}

struct Presses : public Component, public IPointerDownHandler {
    int downs = 0;
    void OnPointerDown(const PointerEventData&) override { ++downs; }
};

// The exit and the release go to the handlers found when the pointer came in and pressed, even
// when the shape under the pointer has been moved under another handler meanwhile: a dragged
// figure (which takes presses itself and leaves the rest to its room) changing rooms.
TEST_F(PointerScene, TheExitAndReleaseGoWhereThePointerEnteredAndPressed) {
    GameObject* shape = nullptr;
    Clicks* first = Handler("First", 0, &shape);
    Clicks* second = Handler("Second", 6);
    Presses* figure = shape->AddComponent<Presses>();
    host.Step(1.0 / 60);
    pointer.PressWorld({0, 0, 0});
    shape->transform().SetParent(&GameObject::Find("Second")->transform(), true);
    pointer.MoveToWorld({0, 8, 0}, 3);
    pointer.Release();
    EXPECT_EQ(figure->downs, 1);
    EXPECT_EQ(first->log, (std::vector<std::string>{"enter", "exit", "up"}));
    EXPECT_TRUE(second->log.empty());
}

}  // namespace
