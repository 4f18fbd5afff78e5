// A drawing layer for interface elements. A screen-space canvas lays its
// children out in canvas units over the whole game view: the origin is the
// view's centre and the view is referenceResolution units (540 x 960) scaled to
// fit the window. A world-space canvas lives in the world like any object (a
// unit's label, a room's art) and is drawn through the main camera. Canvases
// draw by sortingOrder (world canvases among the world's sprites, screen
// canvases above the world); a canvas nested in another keeps the outer one's
// mode (its own renderMode is ignored) and sets the order of its own subtree.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace vd {

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;

    // Size of the game view in canvas units.
    static constexpr Vec2 referenceResolution{540, 960};
    // Screen pixels per canvas unit at the current screen size (Camera::ScreenSize).
    static float ScaleFactor();
    // Screen pixels (origin bottom-left) to screen-canvas units (origin at the centre), and back.
    static Vec2 ScreenToCanvas(Vec2 screen);
    static Vec2 CanvasToScreen(Vec2 canvasPoint);
};

}  // namespace vd
