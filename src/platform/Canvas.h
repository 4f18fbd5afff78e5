// A drawing layer for interface elements. A screen-space canvas lays its
// children out in canvas units over the whole game view, origin at the view's
// centre. Screens are made for referenceResolution (540 x 960 units); on a
// screen of another shape the canvas scales by the screen's width or by its
// height, as its match threshold says: a screen wider (width over height) than
// the threshold is matched by height, any other by width. The canvas then
// spans more units than the reference across the other side, and its elements
// keep to the edges their anchors name (see RectTransform), so nothing is cut
// off or stretched. A world-space canvas lives in the world like any object (a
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

    // Size of the layout screens are made for, in canvas units.
    static constexpr Vec2 referenceResolution{540, 960};
    // Screens wider than this (width over height) match height; the others match width.
    static constexpr float kDefaultMatchThreshold = 0.7f;

    // The width-or-height match on a screen of this size: 1 (match height) when its width over
    // its height is greater than the threshold, else 0 (match width).
    static float MatchFor(Vec2 screen, float threshold);
    // Screen pixels per canvas unit on a screen of this size.
    static float ScaleFor(Vec2 screen, float threshold);

    float matchThreshold() const { return matchThreshold_; }
    // Changes the threshold; the elements under the canvas are laid out again.
    void SetMatchThreshold(float threshold);
    // The match, the pixels per unit and the size in units at the current screen size.
    float MatchWidthOrHeight() const { return MatchFor(ScreenSize(), matchThreshold_); }
    float Scale() const { return ScaleFor(ScreenSize(), matchThreshold_); }
    Vec2 Size() const;
    // How many units the canvas spans beyond the reference on each axis (negative where it
    // spans fewer): what its stretching children grow by.
    Vec2 Growth() const { return Size() - referenceResolution; }
    // Screen pixels (origin bottom-left) to this canvas's units (origin at the centre), and back.
    Vec2 ToCanvas(Vec2 screen) const;
    Vec2 ToScreen(Vec2 canvasPoint) const;

    // The screen canvas at the root of this object's tree, or nullptr (a world object).
    static const Canvas* ScreenCanvasOf(const GameObject& object);

    // The same for a canvas with the default threshold.
    static float ScaleFactor();
    static Vec2 ScreenToCanvas(Vec2 screen);
    static Vec2 CanvasToScreen(Vec2 canvasPoint);

protected:
    void Awake() override;

private:
    static Vec2 ScreenSize();
    float matchThreshold_ = kDefaultMatchThreshold;
};

}  // namespace vd
