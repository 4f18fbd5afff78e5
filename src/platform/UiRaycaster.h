// Finds the interface element under a screen point: the picture (an Image that
// is a raycast target, with a RectTransform) of a screen-space canvas that is
// drawn on top there. Canvases are compared by sorting order, and within one
// canvas later elements in tree order lie above earlier ones, as the renderer
// draws them. Elements faded out to nothing or in a group that lets rays
// through are skipped; an element in a non-interactable group still covers
// the world, but takes no events.
#pragma once

#include "platform/Math.h"

namespace vd {

class GameObject;

struct UiHit {
    GameObject* object = nullptr;  // the picture hit, or nullptr over no element
    bool interactable = false;     // false while a canvas group above it is switched off
};

class UiRaycaster {
public:
    // The top-most element under a screen pixel (origin bottom-left).
    static UiHit Raycast(Vec2 screen);
};

}  // namespace vd
