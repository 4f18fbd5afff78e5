// The popup stack: showing by kind, covering, uncovering, closing, and the animations on unscaled time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/SoundType.h"
#include "platform/GameHost.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "ui/PopupController.h"
#include "ui/SoundController.h"

namespace {

// Exercises the popup stack with three popup kinds that write each of their hooks to a shared log.
// The Stack fixture empties the log, builds a sound controller and a popup controller with a
// template per kind, and steps one frame so that the instances exist. Tests then show and dismiss
// popups and check the order of the hooks, the order of the stack, the sorting orders and what is
// visible. Because the log is global, a test that cares only about later hooks clears it midway.
std::vector<std::string> g_log;

// The number makes each instantiation a type of its own, which is what the controller looks popups
// up by. It also prefixes the log entries, so A writes "P1.BeforeShow".
template <int N>
class TestPopup : public Popup {
public:
    std::string Name() const { return "P" + std::to_string(N); }
    void BeforeShow() override { g_log.push_back(Name() + ".BeforeShow"); }
    void AfterShown() override { g_log.push_back(Name() + ".AfterShown"); }
    void BeforeDismiss() override { g_log.push_back(Name() + ".BeforeDismiss"); }
    void AfterDismissed() override { g_log.push_back(Name() + ".AfterDismissed"); }
    void BeforePause() override { g_log.push_back(Name() + ".BeforePause"); }
    void AfterResumed() override { g_log.push_back(Name() + ".AfterResumed"); }
};
using A = TestPopup<1>;
using B = TestPopup<2>;
using C = TestPopup<3>;
// Has no template in the fixture, so a lookup for this kind finds nothing.
class Unregistered : public Popup {};

struct Stack : ::testing::Test {
    vd::GameHost host;
    PopupController* pc = nullptr;
    SoundController* sound = nullptr;
    void SetUp() override {
        g_log.clear();
        sound = vd::GameObject::Create("Sound")->AddComponent<SoundController>();
        auto* o = vd::GameObject::Create("PopupController");
        // The controller is added to an inactive object so that it does not start before its
        // canvas and templates are filled in. Activating the object at the end of SetUp lets it go
        // ahead.
        o->SetActive(false);
        pc = o->AddComponent<PopupController>();
        pc->canvas = o->AddComponent<vd::Canvas>();
        // Popups are sorted from here upwards by their place in the stack: the bottom one gets 11,
        // the next 12, and so on.
        pc->canvas->sortingOrder = 10;
        // The argument is only there to let the compiler deduce T, so callers pass a typed null
        // pointer that is never read.
        auto add = [this]<typename T>(T*) {
            pc->popupTemplates.push_back([](vd::Transform& parent) -> Popup* {
                auto* g = vd::GameObject::Create("Popup", &parent);
                auto* panel = vd::GameObject::Create("Container", &g->transform());
                auto* p = g->AddComponent<T>();
                p->container = &panel->transform();
                return p;
            });
        };
        add(static_cast<A*>(nullptr));
        add(static_cast<B*>(nullptr));
        add(static_cast<C*>(nullptr));
        o->SetActive(true);
        host.Step(1.0 / 60);
    }
    void Run(double s) { host.RunFor(s, 1.0 / 60); }
    // Runs from bottom to top, so the last element is the popup on top.
    std::vector<Popup*> Order() const { return {pc->popups().begin(), pc->popups().end()}; }
};

TEST_F(Stack, MakesOneHiddenInstancePerKind) {
    ASSERT_TRUE(pc->initialized());
    for (Popup* p : std::vector<Popup*>{pc->Get<A>(), pc->Get<B>(), pc->Get<C>()}) {
        ASSERT_NE(p, nullptr);
        EXPECT_FALSE(p->gameObject().activeSelf());
        EXPECT_EQ(p->canvasGroup->alpha, 0);
        EXPECT_EQ(p->container->localScale().x, 0);
        EXPECT_EQ(p->canvas->sortingOrder, 11);
    }
}

TEST_F(Stack, ShowRunsItsHooksAroundAnUnscaledAnimation) {
    // At scale zero an animation on scaled time would never advance, so reaching full alpha and
    // size after 0.3 seconds proves that unscaled time is used.
    vd::Time::SetTimeScale(0);  // as during an ad
    pc->Show<A>();
    A* a = pc->Get<A>();
    EXPECT_TRUE(a->gameObject().activeSelf());
    EXPECT_FALSE(a->canvasGroup->interactable);
    // AfterShown must not have run yet, as the animation has only begun.
    EXPECT_EQ(g_log, std::vector<std::string>{"P1.BeforeShow"});
    Run(0.3);
    vd::Time::SetTimeScale(1);
    EXPECT_EQ(g_log.back(), "P1.AfterShown");
    EXPECT_TRUE(a->canvasGroup->interactable);
    EXPECT_FLOAT_EQ(a->canvasGroup->alpha, 1);
    EXPECT_FLOAT_EQ(a->container->localScale().x, 1);
    EXPECT_EQ(sound->Requested().back(), SoundType::OpenPopup);
}

struct CoverCase {
    const char* name;
    ShowAction action;
    bool bottomStays;    // A still in the stack under B
    bool bottomVisible;  // A still drawn
};
class Cover : public Stack, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(Cover, TheTopPopupGetsTheChosenAction) {
    const CoverCase& c = GetParam();
    pc->Show<A>();
    Run(0.3);
    pc->Show<B>({}, c.action);
    Run(0.3);
    A* a = pc->Get<A>();
    B* b = pc->Get<B>();
    // The action is stored on the popup being covered, not on the one that covers it.
    EXPECT_EQ(a->showAction, c.action);
    EXPECT_EQ(pc->GetTopPopup(), b);
    EXPECT_EQ(Order().size(), c.bottomStays ? 2u : 1u);
    EXPECT_EQ(a->gameObject().activeSelf() && a->canvasGroup->alpha > 0, c.bottomVisible);
    // B is second when A stays, giving 10 + 2 = 12, and first when A was dismissed, giving 11.
    EXPECT_EQ(b->canvas->sortingOrder, c.bottomStays ? 12 : 11);
    g_log.clear();
    pc->DismissCurrent();
    // An uncovered popup is resumed, visible at once; a closed one stays closed.
    EXPECT_EQ(g_log.back(), c.bottomStays ? "P1.AfterResumed" : "P2.AfterDismissed");
    // Checked without running a frame. A paused popup was hidden while covered, so here it has to
    // become visible again at once.
    EXPECT_EQ(a->gameObject().activeSelf() && a->canvasGroup->alpha > 0, c.bottomStays);
}

INSTANTIATE_TEST_SUITE_P(Actions, Cover,
                         ::testing::Values(CoverCase{"DoNothing", ShowAction::DoNothing, true, true},
                                           CoverCase{"DismissCurrent", ShowAction::DismissCurrent, false, false},
                                           CoverCase{"PauseCurrent", ShowAction::PauseCurrent, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Stack, ShowingTheTopAgainChangesNothingButPlaysTheSound) {
    pc->Show<A>();
    Run(0.3);
    // Earlier showings have already requested sounds, so the count is compared with this starting
    // value.
    const size_t sounds = sound->Requested().size();
    g_log.clear();
    pc->Show<A>();
    EXPECT_TRUE(g_log.empty());
    EXPECT_EQ(Order().size(), 1u);
    EXPECT_EQ(sound->Requested().size(), sounds + 1);
}

TEST_F(Stack, ShowingAPopupFromInsideTheStackMovesItToTheTop) {
    pc->Show<A>();
    pc->Show<B>({}, ShowAction::DoNothing);
    pc->Show<C>({}, ShowAction::DoNothing);
    // A was at the bottom of A, B, C. It is moved rather than added twice, which leaves B, C, A
    // with sorting orders 11, 12 and 13.
    pc->Show<A>({}, ShowAction::DoNothing);
    Run(0.3);
    EXPECT_EQ(Order(), (std::vector<Popup*>{pc->Get<B>(), pc->Get<C>(), pc->Get<A>()}));
    EXPECT_EQ(pc->Get<B>()->canvas->sortingOrder, 11);
    EXPECT_EQ(pc->Get<A>()->canvas->sortingOrder, 13);
}

TEST_F(Stack, DismissingDuringTheShowAnimationCompletesItFirst) {
    pc->Show<A>();
    // Far short of the animation's end, so the dismissal arrives while the popup is still growing.
    // AfterShown must still be logged, between BeforeDismiss and AfterDismissed, so that each hook
    // keeps its partner.
    Run(0.05);
    pc->Dismiss<A>();
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"P1.BeforeShow", "P1.BeforeDismiss", "P1.AfterShown", "P1.AfterDismissed"}));
    EXPECT_FALSE(pc->Get<A>()->gameObject().activeSelf());
    EXPECT_EQ(pc->Get<A>()->canvasGroup->alpha, 0);
}

TEST_F(Stack, DismissAllEmptiesTheStackAndAPopupCanBeShownAgain) {
    pc->Show<A>();
    pc->Show<B>({}, ShowAction::DoNothing);
    // Leaves a mix in the stack: A is covered but visible and B is paused, and DismissAll has to
    // clear both along with C.
    pc->Show<C>({}, ShowAction::PauseCurrent);
    pc->DismissAll();
    EXPECT_EQ(pc->GetTopPopup(), nullptr);
    for (Popup* p : std::vector<Popup*>{pc->Get<A>(), pc->Get<B>(), pc->Get<C>()})
        EXPECT_FALSE(p->gameObject().activeSelf());
    // The argument travels as std::any, so it must be read back as exactly std::string; another
    // type would make any_cast throw.
    pc->Show<B>(std::string("hello"));
    Run(0.3);
    EXPECT_EQ(std::any_cast<std::string>(pc->Get<B>()->data), "hello");
    EXPECT_EQ(g_log.back(), "P2.AfterShown");
}

TEST_F(Stack, AnUnknownKindOnlyLogs) {
    vd::Log::StartCapture();
    pc->Show<Unregistered>();
    pc->Dismiss<Unregistered>();
    EXPECT_TRUE(vd::Log::CapturedContains("Cannot find that popup!"));
    vd::Log::StopCapture();
    EXPECT_EQ(pc->GetTopPopup(), nullptr);
}

TEST_F(Stack, AnOutOfRangeActionShowsNothing) {
    pc->Show<A>();
    // The value 7 matches none of the actions. The call must be refused before the stack changes,
    // leaving A on top and B inactive.
    pc->Show<B>({}, static_cast<ShowAction>(7));
    EXPECT_EQ(pc->GetTopPopup(), pc->Get<A>());
    EXPECT_FALSE(pc->Get<B>()->gameObject().activeSelf());
}

}  // namespace
