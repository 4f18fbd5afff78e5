#include "platform/Camera.h"

#include "platform/GameHost.h"
#include "platform/Transform.h"

namespace vd {
namespace {
Vec2 g_screen{540, 960};
}

Vec2 Camera::ScreenSize() { return g_screen; }
void Camera::SetScreenSize(Vec2 size) {
    if (size == g_screen) return;
    g_screen = size;
    Transform::LayoutChanged();  // screen canvases take the new shape
}

namespace {
// The camera found last, and the tree it was found in: asked for many times a frame, it is
// looked for again only once objects have come, gone or been switched on or off.
struct MainCache {
    const GameHost* host = nullptr;
    uint64_t version = 0;
    Camera* camera = nullptr;
};
MainCache g_main;
}  // namespace

Camera* Camera::main() {
    static const std::string kTag = "MainCamera";
    GameHost& host = GameHost::Current();
    if (g_main.camera && g_main.host == &host && g_main.version == GameObject::treeVersion() &&
        g_main.camera->enabled() && g_main.camera->gameObject().tag == kTag)
        return g_main.camera;
    Camera* found = nullptr;
    host.FirstObject([&](GameObject& o) {
        if (o.tag != kTag) return false;
        if (Camera* c = o.GetComponent<Camera>(); c && c->enabled()) found = c;
        return found != nullptr;
    });
    g_main = {&host, GameObject::treeVersion(), found};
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
