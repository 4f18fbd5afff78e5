#include "platform/Canvas.h"

#include <algorithm>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

namespace vd {

float Canvas::MatchFor(Vec2 screen, float threshold) {
    const float ratio = screen.y > 0 ? screen.x / screen.y : 0;
    return ratio > threshold ? 1.0f : 0.0f;
}

float Canvas::ScaleFor(Vec2 screen, float threshold) {
    const float scale =
        MatchFor(screen, threshold) > 0.5f ? screen.y / referenceResolution.y : screen.x / referenceResolution.x;
    return std::max(scale, 1e-6f);
}

Vec2 Canvas::ScreenSize() { return Camera::ScreenSize(); }

void Canvas::Awake() {
    // A root that becomes a canvas changes the room its children are laid out in.
    Transform::LayoutChanged();
}

void Canvas::SetMatchThreshold(float threshold) {
    if (threshold == matchThreshold_) return;
    matchThreshold_ = threshold;
    Transform::LayoutChanged();
}

Vec2 Canvas::Size() const {
    const float s = Scale();
    const Vec2 screen = ScreenSize();
    return {screen.x / s, screen.y / s};
}

Vec2 Canvas::ToCanvas(Vec2 screen) const {
    const Vec2 size = ScreenSize();
    const float s = Scale();
    return {(screen.x - size.x / 2) / s, (screen.y - size.y / 2) / s};
}

Vec2 Canvas::ToScreen(Vec2 p) const {
    const Vec2 size = ScreenSize();
    const float s = Scale();
    return {size.x / 2 + p.x * s, size.y / 2 + p.y * s};
}

const Canvas* Canvas::ScreenCanvasOf(const GameObject& object) {
    const Transform* t = &object.transform();
    while (t->parent()) t = t->parent();
    const Canvas* c = t->gameObject().GetComponent<Canvas>();
    return c && c->renderMode == RenderMode::ScreenSpaceOverlay ? c : nullptr;
}

float Canvas::ScaleFactor() { return ScaleFor(ScreenSize(), kDefaultMatchThreshold); }

Vec2 Canvas::ScreenToCanvas(Vec2 screen) {
    const Vec2 size = ScreenSize();
    const float s = ScaleFactor();
    return {(screen.x - size.x / 2) / s, (screen.y - size.y / 2) / s};
}

Vec2 Canvas::CanvasToScreen(Vec2 p) {
    const Vec2 size = ScreenSize();
    const float s = ScaleFactor();
    return {size.x / 2 + p.x * s, size.y / 2 + p.y * s};
}

}  // namespace vd
