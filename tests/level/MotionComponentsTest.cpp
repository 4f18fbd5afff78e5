// The small motion components designers attach to interface elements: each
// drives its element through the frame loop, stops when the element goes, and
// keeps the edge cases a designer relies on.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/GameHost.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "ui/HammerAnimation.h"
#include "ui/MoveTo.h"
#include "ui/ScaleAnimation.h"
#include "ui/SlideShow.h"
#include "ui/SmokeOffUIP.h"
#include "ui/TurnAroundAnimation.h"

namespace {

TEST(ScaleAnimation, PulsesBetweenTheCreatedScaleAndTheEndValue) {
    vd::GameHost host;
    vd::GameObject* o = vd::GameObject::Create("Button");
    o->transform().SetLocalScale({2, 2, 2});
    o->AddComponent<ScaleAnimation>();
    host.RunFor(1.0);
    EXPECT_NEAR(o->transform().localScale().x, 1.1f, 0.03f) << "grown to the end value in one second";
    host.RunFor(1.0);
    EXPECT_NEAR(o->transform().localScale().x, 2.0f, 0.03f) << "back at the scale it was created with";
    host.RunFor(0.5);
    EXPECT_LT(o->transform().localScale().x, 2.0f) << "and on its way again";
}

TEST(ScaleAnimation, WithoutLoopGrowsOnceAndStays) {
    vd::GameHost host;
    vd::GameObject* o = vd::GameObject::Create("Button");
    auto* a = o->AddComponent<ScaleAnimation>();
    a->isLoop = false;
    a->endValue = {1.5f, 1.5f, 1.5f};
    host.RunFor(3.0);
    EXPECT_NEAR(o->transform().localScale().x, 1.5f, 1e-3);
}

TEST(ScaleAnimation, NotLoopingOnAwakeWaitsForItsCaller) {
    vd::GameHost host;
    vd::GameObject* o = vd::GameObject::Create("Button");
    auto* a = o->AddComponent<ScaleAnimation>();
    a->loopOnAwake = false;
    host.RunFor(0.5);
    EXPECT_FLOAT_EQ(o->transform().localScale().x, 1);
    a->SetDuration(0.2f);
    a->StartScale();
    host.RunFor(0.25);
    EXPECT_NEAR(o->transform().localScale().x, 1.1f, 0.03f);
}

TEST(HammerAnimation, SwingsForwardAndBackAndSwitchedOffReturnsToItsPose) {
    vd::GameHost host;
    vd::GameObject* o = vd::GameObject::Create("Hammer");
    o->transform().SetLocalRotationZ(10);
    o->AddComponent<HammerAnimation>();
    host.RunFor(1.02);
    EXPECT_NEAR(o->transform().localRotationZ(), 90, 2) << "at the forward angle after a second";
    host.RunFor(1.0);
    EXPECT_NEAR(o->transform().localRotationZ(), 0, 2) << "back at the backward angle";
    host.RunFor(0.5);
    EXPECT_NEAR(o->transform().localRotationZ(), 45, 3) << "swinging forward again";
    o->SetActive(false);
    EXPECT_FLOAT_EQ(o->transform().localRotationZ(), 10);
    host.RunFor(1.0);
    EXPECT_FLOAT_EQ(o->transform().localRotationZ(), 10) << "a switched-off hammer stays still";
    o->SetActive(true);
    host.RunFor(0.5);
    EXPECT_GT(o->transform().localRotationZ(), 30) << "switched on again it starts with the forward swing";
}

TEST(TurnAroundAnimation, TurnsAFullCircleEveryTenthOfASecondUntilDestroyed) {
    vd::GameHost host;
    vd::GameObject* o = vd::GameObject::Create("Spinner");
    o->AddComponent<TurnAroundAnimation>();
    host.RunFor(0.03);
    const float a1 = o->transform().localRotationZ();
    host.RunFor(0.1);  // one whole turn later: the same angle modulo 360
    const float a2 = o->transform().localRotationZ();
    EXPECT_GT(std::fmod(a1, 360.f), 30.f);
    EXPECT_NEAR(std::fmod(a2, 360.f), std::fmod(a1, 360.f), 8);
    host.RunFor(0.05);
    EXPECT_NE(o->transform().localRotationZ(), a2) << "still turning";
}

TEST(MoveTo, DriftsByTheOffsetFromWhereItIsAfterTheDelay) {
    vd::GameHost host;
    vd::GameObject* o = vd::GameObject::Create("Cloud");
    o->transform().SetLocalPosition({5, 5, 0});
    auto* m = o->AddComponent<MoveTo>();
    m->Offset = {100, -20, 0};
    m->Duration = 1;
    m->Delay = 0.5f;
    host.RunFor(0.3);
    o->transform().SetLocalPosition({10, 0, 0});  // moved by someone else before the drift starts
    host.RunFor(0.2 + 0.5);
    EXPECT_NEAR(o->transform().localPosition().x, 60, 3) << "halfway, at an even pace";
    host.RunFor(1.0);
    EXPECT_NEAR(o->transform().localPosition().x, 110, 1e-3);
    EXPECT_NEAR(o->transform().localPosition().y, -20, 1e-3);
}

struct Slides {
    vd::GameObject* previous;
    vd::GameObject* next;
    vd::RectTransform* content;
    SlideShow* show;
};

Slides MakeSlides(vd::Vec2 viewportSize, vd::Vec2 contentSize, bool vertical) {
    vd::GameObject* root = vd::GameObject::Create("Slides");
    auto* viewport = vd::GameObject::Create("Viewport", &root->transform())->AddComponent<vd::RectTransform>();
    viewport->sizeDelta = viewportSize;
    auto* content = vd::GameObject::Create("Content", &viewport->transform())->AddComponent<vd::RectTransform>();
    content->sizeDelta = contentSize;
    Slides s{vd::GameObject::Create("Previous", &root->transform()), vd::GameObject::Create("Next", &root->transform()),
             content, root->AddComponent<SlideShow>()};
    s.show->viewport = viewport;
    s.show->content = content;
    s.show->vertical = vertical;
    s.show->duration = 0.2f;
    s.show->previousButton = s.previous;
    s.show->nextButton = s.next;
    return s;
}

TEST(SlideShow, ContentTwoAndAHalfViewportsWideHasThreePagesWithTheButtonsOnlyWherePagesAre) {
    vd::GameHost host;
    Slides s = MakeSlides({200, 100}, {500, 100}, false);
    host.RunFor(0.6);
    EXPECT_EQ(s.show->max, 2);
    EXPECT_FALSE(s.previous->activeSelf());
    EXPECT_TRUE(s.next->activeSelf());
    s.show->OnClickNext();
    host.RunFor(0.3);
    EXPECT_NEAR(s.content->transform().localPosition().x, -200, 1e-3);
    EXPECT_TRUE(s.previous->activeSelf());
    s.show->OnClickNext();
    host.RunFor(0.3);
    EXPECT_EQ(s.show->current, 2);
    EXPECT_FALSE(s.next->activeSelf()) << "no next button on the last page";
    s.show->OnClickNext();  // past the end: nothing moves
    host.RunFor(0.3);
    EXPECT_NEAR(s.content->transform().localPosition().x, -400, 1e-3);
    s.show->OnClickPrevious();
    host.RunFor(0.3);
    EXPECT_NEAR(s.content->transform().localPosition().x, -200, 1e-3);
    EXPECT_EQ(s.show->current, 1);
}

TEST(SlideShow, VerticalPagesMoveTheContentUpByTheViewportHeight) {
    vd::GameHost host;
    Slides s = MakeSlides({100, 300}, {100, 700}, true);
    host.RunFor(0.6);
    EXPECT_EQ(s.show->max, 2);
    s.show->OnClickNext();
    host.RunFor(0.3);
    EXPECT_NEAR(s.content->transform().localPosition().y, 300, 1e-3);
    EXPECT_NEAR(s.content->transform().localPosition().x, 0, 1e-3);
}

TEST(SmokeOffUIP, HidesItsParticleChildATenthOfASecondAfterTheStart) {
    vd::GameHost host;
    vd::GameObject* smoke = vd::GameObject::Create("Smoke");
    vd::GameObject* renderer = vd::GameObject::Create(SmokeOffUIP::kRendererName, &smoke->transform());
    vd::GameObject* other = vd::GameObject::Create("Glow", &smoke->transform());
    smoke->AddComponent<SmokeOffUIP>();
    host.RunFor(0.05);
    EXPECT_TRUE(renderer->activeSelf());
    host.RunFor(0.1);
    EXPECT_FALSE(renderer->activeSelf());
    EXPECT_TRUE(other->activeSelf());
    EXPECT_TRUE(smoke->activeSelf());
}

}  // namespace
