// Small builders for interface trees made in code: a picture or plain panel
// with its rectangle, a text label (localised when given a term) and a game
// button with its picture and caption. Positions and sizes are in canvas units
// of the layout screens are made for (540 x 960, origin at the centre); on a
// screen of another shape, anchors say which edge an element keeps to.
#pragma once

#include <functional>
#include <string>

#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/LocalizationLabel.h"
#include "platform/Text.h"
#include "ui/ButtonCustom.h"

namespace UiFactory {

// A picture (or, with an empty sprite, a plain rectangle of `color`).
vd::Image* Panel(vd::Transform& parent, const std::string& name, vd::Vec2 at, vd::Vec2 size, const std::string& sprite,
                 vd::Color color = vd::Color::White());
// A label; a non-empty term makes it localised.
vd::Text* Label(vd::Transform& parent, const std::string& name, vd::Vec2 at, vd::Vec2 size, float fontSize,
                const std::string& term, const std::string& text = {});
// A button picture with a caption (term) that runs onClick.
ButtonCustom* Button(vd::Transform& parent, const std::string& name, vd::Vec2 at, vd::Vec2 size,
                     const std::string& sprite, const std::string& term, std::function<void()> onClick);

// Anchors for the edges a screen's element keeps to when the screen is taller or wider than
// the layout (see RectTransform): the middle of the top edge, of the bottom edge.
inline constexpr vd::Vec2 kTop{0.5f, 1}, kBottom{0.5f, 0};
// Stretches the element over its whole parent (a dimming, a fade, a plain backdrop).
inline void Fill(vd::Transform& t) { t.SetAnchors({0, 0}, {1, 1}); }
// A full-screen picture that keeps its proportions and covers the screen whatever its shape.
void Cover(vd::Image& picture);

}  // namespace UiFactory
