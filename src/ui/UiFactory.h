// Small builders for interface trees made in code: a picture or plain panel
// with its rectangle, a text label (localised when given a term) and a game
// button with its picture and caption. Positions and sizes are in canvas units
// (the view is 540 x 960, origin at its centre).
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

}  // namespace UiFactory
