/*
 * Maps between window pixels and screen-canvas units by measuring from the window's centre and
 * scaling, with the window size read afresh on each call.
 */
#include "platform/Canvas.h"

#include <algorithm>

#include "platform/Camera.h"

namespace vd {

float Canvas::ScaleFactor() {
    const Vec2 screen = Camera::ScreenSize();
    // A 1080 x 1200 window gives min(2, 1.25) = 1.25, so the whole view fits.
    return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
}

Vec2 Canvas::ScreenToCanvas(Vec2 screen) {
    const Vec2 size = Camera::ScreenSize();
    const float s = ScaleFactor();
    return {(screen.x - size.x / 2) / s, (screen.y - size.y / 2) / s};
}

Vec2 Canvas::CanvasToScreen(Vec2 p) {
    const Vec2 size = Camera::ScreenSize();
    const float s = ScaleFactor();
    return {size.x / 2 + p.x * s, size.y / 2 + p.y * s};
}

}  // namespace vd
