// The visual components the renderer draws and the tweens animate: a sprite in
// the world, a UI image with a fill amount, a canvas group that fades and
// blocks input for a whole subtree, and the rectangle of a UI element. They
// hold data only; drawing belongs to the window layer.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

namespace vd {

class SpriteRenderer : public Component {
public:
    std::string sprite;  // art name under assets/art
    Color color = Color::White();
    int sortingOrder = 0;
    bool flipX = false;
};

// How an image shows a fill amount below 1: cut from the left, from the bottom,
// or as a clockwise sweep from the top (a countdown ring).
enum class FillMethod { Horizontal, Vertical, Radial360 };

// A UI picture filling its RectTransform (or at its art's own size without
// one); without a sprite it draws a plain rectangle of its colour (backdrops,
// screen fades), which needs a RectTransform to have a size.
class Image : public Component {
public:
    std::string sprite;
    Color color = Color::White();
    float fillAmount = 1;  // 0 to 1, for radial or horizontal fills
    FillMethod fillMethod = FillMethod::Horizontal;
    bool preserveAspect = false;  // fit the art inside the rectangle instead of stretching it
    bool raycastTarget = true;
};

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// A UI element's rectangle: size, pivot (0 to 1 on each axis) and anchors. The
// anchored position is the object's local position.
class RectTransform : public Component {
public:
    Vec2 sizeDelta{100, 100};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 p);
    // True when the local point lies inside the rectangle.
    bool ContainsLocal(Vec2 local) const;
};

}  // namespace vd
