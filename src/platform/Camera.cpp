#include "platform/Camera.h"

#include "platform/GameHost.h"

namespace vd {
namespace {
Vec2 g_screen{540, 960};
}

Vec2 Camera::ScreenSize() { return g_screen; }
void Camera::SetScreenSize(Vec2 size) { g_screen = size; }

Camera* Camera::main() {
    Camera* found = nullptr;
    GameHost::Current().ForEachObject([&](GameObject& o) {
        if (found || o.tag != "MainCamera") return;
        if (Camera* c = o.GetComponent<Camera>(); c && c->enabled()) found = c;
    });
    return found;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const float unitsPerPixel = 2 * orthographicSize / g_screen.y;
    const Vec3 c = transform().position();
    return {c.x + (screen.x - g_screen.x / 2) * unitsPerPixel, c.y + (screen.y - g_screen.y / 2) * unitsPerPixel, 0};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const float pixelsPerUnit = g_screen.y / (2 * orthographicSize);
    const Vec3 c = transform().position();
    return {g_screen.x / 2 + (world.x - c.x) * pixelsPerUnit, g_screen.y / 2 + (world.y - c.y) * pixelsPerUnit, 0};
}

}  // namespace vd
