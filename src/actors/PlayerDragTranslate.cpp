#include "actors/PlayerDragTranslate.h"

#include <cmath>

#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/Time.h"

namespace {
// Above every room figure, below the princess (130) and the tutorial hand (140).
constexpr int kDragOrder = 120;
}  // namespace

void PlayerDragTranslate::Awake() {
    Use.ignoreStartedOverGui = true;
    if (!Use.requiredSelectable) Use.requiredSelectable = gameObject().GetComponent<vd::SelectableByFinger>();
}

void PlayerDragTranslate::Update() {
    const auto fingers = Use.GetFingers();
    vd::Vec2 delta{};
    for (const auto& f : fingers) delta += f.ScreenDelta();
    if (!fingers.empty()) delta = delta * (1.0f / static_cast<float>(fingers.size()));
    if (delta.SqrMagnitude() >= 1e-10f) {
        dragTranslateFlag_ = true;
        remaining_ += delta * sensitivity;
    }
    if (remaining_.SqrMagnitude() < 1e-10f) return;
    // With damping below 0 all of the movement applies now; otherwise an eased share.
    float share = 1;
    if (damping >= 0) share = 1 - std::exp(-damping * vd::Time::deltaTime());
    const vd::Vec2 step = remaining_ * share;
    remaining_ = remaining_ - step;
    Translate(step);
    if (inertia <= 0 && damping < 0) remaining_ = {};
}

void PlayerDragTranslate::Translate(vd::Vec2 screenDelta) {
    vd::Camera* cam = camera ? camera : vd::Camera::main();
    if (!cam) return;
    const vd::Vec3 world = transform().position();
    const vd::Vec3 screen = cam->WorldToScreenPoint(world);
    vd::Vec3 moved = cam->ScreenToWorldPoint({screen.x + screenDelta.x, screen.y + screenDelta.y, 0});
    moved.z = world.z;
    transform().SetPosition(moved);
    // While dragged the hero is drawn above the towers and rooms it passes over (the room it
    // lands in gives it its own order again).
    if (vd::Canvas* c = canvas_.Get(gameObject()); c && c->sortingOrder < kDragOrder) c->sortingOrder = kDragOrder;
    // A hero drawn as an interface element validates after each move.
    if (rect_.Get(gameObject()) && valiateAction) valiateAction();
}
