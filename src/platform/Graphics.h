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
// anchored position is the object's local position: its place in the layout
// it was made for. Anchors say which edges of the parent's rectangle it keeps
// to when the parent is laid out larger than that (a screen canvas on a screen
// of another shape): anchored at the top, an element keeps its distance to the
// top edge; anchors apart on an axis stretch its rectangle with the parent.
// The default, both at the centre, keeps it where it is.
class RectTransform : public Component {
public:
    Vec2 sizeDelta{100, 100};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchorMin() const;
    Vec2 anchorMax() const;
    void SetAnchors(Vec2 min, Vec2 max);
    // Anchored to one point of the parent: (0, 1) the top-left corner, (0.5, 0) the bottom edge's middle.
    void SetAnchor(Vec2 at) { SetAnchors(at, at); }
    // Stretched over the whole parent (a screen's dimming, a plain backdrop).
    void Stretch() { SetAnchors({0, 0}, {1, 1}); }
    // Kept at its proportions and grown (or shrunk) just enough to cover the rectangle it would
    // be stretched over: a picture that fills the screen is cropped on a screen of another
    // shape instead of being distorted or leaving bars. Used with centred anchors.
    bool cover = false;
    // The rectangle's size as laid out: sizeDelta and what stretching anchors add.
    Vec2 size() const;
    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 p);
    // True when the local point lies inside the rectangle.
    bool ContainsLocal(Vec2 local) const;
};

}  // namespace vd
