// The hero follows the finger that selected it, is drawn above the rooms while
// carried, and validates after each move when drawn as an interface element;
// the canvas and rectangle it uses are the ones it has now, also when they
// were added or replaced during the drag.
#include <gtest/gtest.h>

#include <memory>

#include "actors/PlayerDragTranslate.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/FingerSelection.h"
#include "platform/GameHost.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/Physics2D.h"
#include "platform/PointerInput.h"

namespace {

using namespace vd;

struct DragScene : ::testing::Test {
    GameHost host;
    std::unique_ptr<Physics2DWorld> world = Physics2D::Create(host);
    PointerInput input{host};
    ScriptedPointer pointer{host, input};
    GameObject* hero = nullptr;
    SelectableByFinger* selectable = nullptr;
    PlayerDragTranslate* drag = nullptr;
    int validations = 0;

    void SetUp() override {
        Camera::SetScreenSize({540, 960});
        GameObject* cam = GameObject::Create("Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>()->orthographicSize = 10;
        hero = GameObject::Create("Hero");
        selectable = hero->AddComponent<SelectableByFinger>();
        drag = hero->AddComponent<PlayerDragTranslate>();
        drag->valiateAction = [this] { ++validations; };
        host.Step(1.0 / 60);
        pointer.PressWorld({0, 0, 0});
        selectable->SelectFor(input.finger());
    }
    // Moves the finger by one world unit to the right over a few frames.
    void Move() {
        const Vec3 at = hero->transform().position();
        pointer.MoveToWorld({at.x + 1, at.y, 0}, 3);
    }
};

TEST_F(DragScene, TheCanvasAndRectangleUsedAreTheOnesTheHeroHasNow) {
    Move();
    EXPECT_NEAR(hero->transform().position().x, 1, 1e-3);
    EXPECT_EQ(validations, 0);  // not an interface element

    auto* first = hero->AddComponent<Canvas>();
    first->sortingOrder = 5;
    Move();
    EXPECT_EQ(first->sortingOrder, 120);  // drawn above the rooms while carried

    // The canvas is replaced: the new one is raised, the old one (freed) is not touched.
    GameObject::Destroy(first);
    host.Step(1.0 / 60);
    auto* second = hero->AddComponent<Canvas>();
    second->sortingOrder = 3;
    Move();
    EXPECT_EQ(second->sortingOrder, 120);

    auto* rect = hero->AddComponent<RectTransform>();
    Move();
    const int withRect = validations;
    EXPECT_GT(withRect, 0);
    GameObject::Destroy(rect);
    host.Step(1.0 / 60);
    Move();
    EXPECT_EQ(validations, withRect);  // no longer an interface element
    EXPECT_NEAR(hero->transform().position().x, 5, 1e-3);
}

}  // namespace
