#include "LayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace vd::testing {

namespace {

// A rendered line's box holds the font's ascent and descent: the letters themselves fill its
// middle. Neighbouring lines may share that margin without touching.
LayoutRect Ink(const LayoutElement& e) {
    if (e.kind != LayoutElement::Kind::Text) return e.rect;
    const float m = e.rect.h * 0.15f;
    return {e.rect.x, e.rect.y + m, e.rect.w, std::max(0.0f, e.rect.h - 2 * m)};
}

// The overlap's width and height (either may be negative when they do not meet).
std::pair<float, float> Overlap(const LayoutRect& a, const LayoutRect& b) {
    return {std::min(a.Right(), b.Right()) - std::max(a.x, b.x), std::min(a.Bottom(), b.Bottom()) - std::max(a.y, b.y)};
}

bool Inside(const LayoutRect& r, const LayoutRect& view) {
    // Half a pixel of rounding either way.
    return r.x >= view.x - 0.5f && r.y >= view.y - 0.5f && r.Right() <= view.Right() + 0.5f &&
           r.Bottom() <= view.Bottom() + 0.5f;
}

std::string What(const LayoutElement& e) {
    return std::string(e.kind == LayoutElement::Kind::Text ? "text " : "button ") + e.name;
}

}  // namespace

std::vector<std::string> LayoutCheck::Failures(const LayoutScreen& s) {
    std::vector<std::string> out;
    const std::string where = s.screen + " [" + s.language + ", " + s.size + "]: ";
    auto fail = [&](const std::string& text) { out.push_back(where + text); };
    const auto& el = s.elements;
    for (size_t i = 0; i < el.size(); ++i) {
        const LayoutElement& e = el[i];
        if (!Inside(e.rect, s.view))
            fail(What(e) + (e.title ? " (the title) is not fully on screen" : " lies outside the screen"));
        if (s.banner) {
            const auto [w, h] = Overlap(Ink(e), *s.banner);
            if (w > 1 && h > 1) fail(What(e) + " lies under the banner");
        }
        if (e.kind == LayoutElement::Kind::Text && e.textPixels > 0 && e.textPixels < kMinTextPixels) {
            std::ostringstream px;
            px.precision(3);
            px << e.textPixels;
            fail(What(e) + " is drawn " + px.str() + " px high, below the readable " +
                 std::to_string(static_cast<int>(kMinTextPixels)) + " px");
        }
    }
    for (size_t i = 0; i < el.size(); ++i) {
        if (el[i].kind != LayoutElement::Kind::Text) continue;
        const LayoutRect a = Ink(el[i]);
        for (size_t j = 0; j < el.size(); ++j) {
            if (i == j) continue;
            const LayoutElement& o = el[j];
            if (o.kind == LayoutElement::Kind::Text) {
                if (j < i || el[i].turned || o.turned) continue;
                const LayoutRect b = Ink(o);
                const auto [w, h] = Overlap(a, b);
                if (w > 2 && h > std::max(2.0f, 0.1f * std::min(a.h, b.h))) fail(What(el[i]) + " overlaps " + What(o));
            } else if (std::find(el[i].ownerButtons.begin(), el[i].ownerButtons.end(), static_cast<int>(j)) ==
                       el[i].ownerButtons.end()) {
                // A quarter of the text's letters over someone else's button reads as its label.
                const auto [w, h] = Overlap(a, o.rect);
                if (w > 0 && h > 0 && w * h > 0.25f * a.w * a.h) fail(What(el[i]) + " lies over " + What(o));
            }
        }
    }
    if (s.closeButton >= 0 && s.closeSpotX && s.closeSpotY) {
        const LayoutElement& c = el[static_cast<size_t>(s.closeButton)];
        const float dx = c.rect.x + c.rect.w / 2 - *s.closeSpotX, dy = c.rect.y + c.rect.h / 2 - *s.closeSpotY;
        if (std::hypot(dx, dy) > kCloseTolerance) {
            std::ostringstream m;
            m.precision(4);
            m << What(c) << " is " << std::hypot(dx, dy) << " px from the frame's close place";
            fail(m.str());
        }
    }
    return out;
}

}  // namespace vd::testing
