// A tutorial text on a panel, with an arrow pointing at what it speaks of (the
// hero, the room to choose). It finds itself a place in the view
// clear of the towers (their walls, roofs and flags), of the quest line along
// the top of the view and of the panels shown before it, as near its target as
// it can, and keeps the same size on screen however far the camera is zoomed
// out. A text too wide for the free space beside a tall tower is set on two
// lines. A panel may instead stand between two others side by side (the ">"
// between "your power" and "beat smaller numbers"). The place is looked for again
// only when something it depends on has changed (the text, the view, the towers,
// the target, the panels before it), since the search tries many places.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace vd {
class Transform;
class Text;
class RectTransform;
}  // namespace vd

class OnboardingPanel : public vd::Component {
public:
    // An axis-aligned rectangle in world units.
    struct Box {
        float left = 0, bottom = 0, right = 0, top = 0;
        float Width() const { return right - left; }
        float Height() const { return top - bottom; }
        bool Overlaps(const Box& o) const {
            return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
        }
        bool operator==(const Box&) const = default;
    };

    vd::Transform* target = nullptr;  // what the arrow points at; none: no arrow
    std::string targetName;           // or a sibling of the panel, found by name when it starts
    vd::Vec2 aim{0, 0.8f};            // where on the target the arrow points, from its position (world units)
    std::string betweenA, betweenB;   // stand midway between these two sibling panels instead
    float fontSize = 50;              // canvas units (1/100 of a world unit at the camera's usual zoom)

    // Every panel on screen now, in the order they were shown.
    static const std::vector<OnboardingPanel*>& Shown();
    // Where the panel stands now (world units), once placed.
    std::optional<Box> Placed() const { return placed_; }

    // An arrow already shown: from a panel's centre to what it points at.
    struct Line {
        vd::Vec2 from, to;
        bool operator==(const Line&) const = default;
    };
    // The place for a panel of one of `sizes` (world units, tried in order) inside `free` that
    // overlaps none of `obstacles`: the nearest to `target` (a little above it is best), or
    // without a target the highest and most central. Its own arrow crosses none of `panels`
    // and it lies across none of their `arrows`. Returns the box and which size fits, or
    // nothing when none fits anywhere.
    static std::optional<std::pair<Box, size_t>> Place(const std::vector<vd::Vec2>& sizes,
                                                       std::optional<vd::Vec2> target, const Box& free,
                                                       const std::vector<Box>& obstacles,
                                                       const std::vector<Box>& panels = {},
                                                       const std::vector<Line>& arrows = {});
    // Whether the segment from `a` to `b` passes through the box.
    static bool Crosses(const Box& box, vd::Vec2 a, vd::Vec2 b);
    // The part of the view a panel may use (below the quest line) and the towers in it, from
    // the level's camera and the towers of the level the panels on screen stand in.
    static std::optional<Box> FreeView();
    static std::vector<Box> Towers();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    // What Place was last asked, and its answer.
    struct Search {
        std::vector<vd::Vec2> sizes;
        std::optional<vd::Vec2> target;
        Box free;
        std::vector<Box> obstacles, panels;
        std::vector<Line> arrows;
        bool operator==(const Search&) const = default;
    };
    vd::Text* label_ = nullptr;
    vd::RectTransform* back_ = nullptr;
    vd::RectTransform* labelRect_ = nullptr;
    vd::Transform* pointer_ = nullptr;
    std::optional<Box> placed_;
    std::optional<vd::Vec2> aimed_;  // where its arrow points, once placed
    std::optional<Search> searched_;
    std::optional<std::pair<Box, size_t>> found_;  // Place's answer to searched_
};
