// An orthographic camera: the view's centre is its object's position and
// orthographicSize is half the visible height in world units. Camera::main() is
// the first enabled camera tagged "MainCamera".
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace vd {

class Camera : public Component {
public:
    float orthographicSize = 5;
    Color backgroundColor{0.1f, 0.1f, 0.15f, 1};
    // Screen size in pixels the camera maps onto (the window sets it).
    static Vec2 ScreenSize();
    static void SetScreenSize(Vec2 size);
    static Camera* main();

    // Converts between screen pixels (origin bottom-left) and world coordinates.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
};

}  // namespace vd
