// Interface pointer events and the game's button, driven by the scripted pointer.
#include <gtest/gtest.h>

#include "data/SoundType.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/GameHost.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/Physics2D.h"
#include "platform/PointerInput.h"
#include "ui/ButtonCustom.h"
#include "ui/SoundController.h"

namespace {

// A small world for the button tests. The host is declared first because the physics, input and
// pointer are built from it, and it is destroyed last for the same reason.
struct Ui {
    vd::GameHost host;
    std::unique_ptr<vd::Physics2DWorld> physics = vd::Physics2D::Create(host);
    vd::PointerInput input{host};
    vd::ScriptedPointer pointer{host, input};
    SoundController* sound = nullptr;
    Ui() {
        vd::Camera::SetScreenSize({540, 960});
        sound = vd::GameObject::Create("Sound")->AddComponent<SoundController>();
        auto* cam = vd::GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<vd::Camera>();
    }
    // A screen canvas of the given order holding one button picture at a canvas point.
    ButtonCustom* Button(const char* name, int order, vd::Vec2 at, int* clicks) {
        // Each button gets a root canvas of its own, so the order given here alone decides which
        // of two overlapping buttons is on top.
        auto* canvas = vd::GameObject::Create(std::string(name) + "Canvas");
        canvas->AddComponent<vd::Canvas>()->sortingOrder = order;
        auto* b = vd::GameObject::Create(name, &canvas->transform());
        b->transform().SetLocalPosition({at.x, at.y, 0});
        b->AddComponent<vd::RectTransform>()->sizeDelta = {200, 100};
        b->AddComponent<vd::Image>();
        auto* button = b->AddComponent<ButtonCustom>();
        button->onClick = [clicks] { ++*clicks; };
        // Runs one frame so that the new objects are set up before a test presses them.
        host.Step(1.0 / 60);
        return button;
    }
    static vd::Vec2 Screen(vd::Vec2 canvas) { return vd::Canvas::CanvasToScreen(canvas); }
    int Clicks() const {
        int n = 0;
        // Adds 1 for each click sound requested since the controller was made, which tells a
        // silent click from one with sound.
        for (SoundType t : sound->Requested()) n += t == SoundType::ButtonClick;
        return n;
    }
};

TEST(ButtonCustom, ClicksWithSoundWhenReleasedOverItAndShrinksWhilePressed) {
    Ui ui;
    int clicks = 0;
    ButtonCustom* b = ui.Button("Play", 1, {0, -200}, &clicks);
    // The point is 10 units off the centre of a 200 by 100 button, so it is well inside.
    ui.pointer.Press(Ui::Screen({10, -210}));
    ui.host.Step(1.0 / 60);
    EXPECT_NEAR(b->transform().localScale().x, 0.9f, 1e-4);
    EXPECT_EQ(clicks, 0);
    ui.pointer.Release();
    // The click and the scale are checked with no frame in between: the release itself must do
    // both.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ui.Clicks(), 1);
    EXPECT_FLOAT_EQ(b->transform().localScale().x, 1.0f);
}

TEST(ButtonCustom, SlidingOffCancelsTheClickAndRestoresTheScale) {
    Ui ui;
    int clicks = 0;
    ButtonCustom* b = ui.Button("Play", 1, {0, -200}, &clicks);
    ui.pointer.Press(Ui::Screen({0, -200}));
    // Ends 400 units above the press, far outside a button 100 high, with the pointer still down.
    // Letting go there must not count as a click.
    ui.pointer.MoveTo(Ui::Screen({0, 200}), 5);
    EXPECT_FALSE(b->isMoveEnter);
    ui.pointer.Release();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(ui.Clicks(), 0);
    EXPECT_FLOAT_EQ(b->transform().localScale().x, 1.0f);
}

TEST(ButtonCustom, SwitchedOffIgnoresDownAndUp) {
    Ui ui;
    int clicks = 0;
    ButtonCustom* b = ui.Button("Play", 1, {0, 0}, &clicks);
    // Even after a frame the button must not shrink, so the press is ignored as a whole and not
    // just its click.
    b->canClick = false;
    ui.pointer.Press(Ui::Screen({0, 0}));
    ui.host.Step(1.0 / 60);
    EXPECT_FLOAT_EQ(b->transform().localScale().x, 1.0f);
    ui.pointer.Release();
    EXPECT_EQ(clicks, 0);
}

TEST(UiPointer, TheHigherCanvasTakesThePressAndTheWorldColliderBehindGetsNothing) {
    Ui ui;
    int low = 0, high = 0, world = 0;
    struct WorldPress : vd::Component, vd::IPointerDownHandler {
        int* n = nullptr;
        void OnPointerDown(const vd::PointerEventData&) override { ++*n; }
    };
    auto* w = vd::GameObject::Create("Crate");
    // The crate lies at the world's origin, behind both buttons. Its counter shows whether a press
    // taken by the interface also reaches the world.
    w->AddComponent<vd::BoxCollider2D>()->size = {100, 100};
    w->AddComponent<WorldPress>()->n = &world;
    ui.Button("Low", 5, {0, 0}, &low);
    ui.Button("High", 9, {0, 0}, &high);
    ui.pointer.Press(Ui::Screen({0, 0}));
    // Says that the finger went down on the interface.
    EXPECT_TRUE(ui.input.finger().startedOverGui);
    ui.pointer.Release();
    EXPECT_EQ(high, 1);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(world, 0);
}

TEST(UiPointer, AHiddenOrNonInteractablePanelTakesNoClicks) {
    Ui ui;
    int clicks = 0;
    ButtonCustom* b = ui.Button("Play", 1, {0, 0}, &clicks);
    auto* group = b->gameObject().AddComponent<vd::CanvasGroup>();
    // The three parts change one group between presses without stepping the host, so each new
    // value must count at the next press.
    group->interactable = false;
    ui.pointer.Press(Ui::Screen({0, 0}));
    ui.pointer.Release();
    EXPECT_EQ(clicks, 0);
    group->interactable = true;
    group->alpha = 0;
    ui.pointer.Press(Ui::Screen({0, 0}));
    // A faded-out panel takes no ray at all, so the press does not count as one on the interface,
    // and no click follows from it.
    EXPECT_FALSE(ui.input.finger().startedOverGui);
    ui.pointer.Release();
    EXPECT_EQ(clicks, 0);
    group->alpha = 1;
    ui.pointer.Press(Ui::Screen({0, 0}));
    ui.pointer.Release();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
