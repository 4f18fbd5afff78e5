// The rules every screen's layout is held to, over the rectangles a frame drew
// (window pixels, y down): no text or button outside the view or under the
// banner strip, no two texts on top of each other, no text over a button it
// does not belong to, no text drawn smaller than a player can read, a window's
// title wholly on screen and its close button in the one place every window
// frame has it. The rules only read rectangles; LayoutCollector (in the
// window test) fills them from the real renderer.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vd::testing {

struct LayoutRect {
    float x = 0, y = 0, w = 0, h = 0;
    float Right() const { return x + w; }
    float Bottom() const { return y + h; }
};

struct LayoutElement {
    enum class Kind { Text, Button };
    Kind kind = Kind::Text;
    std::string name;  // its path under the screen's root, as failures name it
    LayoutRect rect;
    float textPixels = 0;  // a text's em height on screen
    // A text that belongs to a button (its label, an icon's count: the buttons it is drawn
    // inside of) may lie over it; one that does not must not. Indexes into the screen's elements.
    std::vector<int> ownerButtons;
    bool title = false;
    // Drawn rotated (a wheel's segment): its rectangle is wider than its letters, so it is kept
    // out of the overlap rule.
    bool turned = false;
};

struct LayoutScreen {
    std::string screen, language, size;
    LayoutRect view;
    std::optional<LayoutRect> banner;
    std::vector<LayoutElement> elements;
    // A window's frame and its close button: the close button's centre must be at closeSpot.
    int closeButton = -1;
    std::optional<float> closeSpotX, closeSpotY;
};

class LayoutCheck {
public:
    // The smallest em height on screen a player can read, in pixels (the size phone makers
    // give as the least legible).
    static constexpr float kMinTextPixels = 12;
    // How far the close button's centre may stray from its place, in pixels.
    static constexpr float kCloseTolerance = 4;

    // Every broken rule, each naming the screen, language, size and the element(s).
    static std::vector<std::string> Failures(const LayoutScreen& s);
};

}  // namespace vd::testing
