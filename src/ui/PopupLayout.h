// The common look of the game's small windows, built in code: a dimmed
// backdrop over the whole view, the panel the show animation scales, the frame
// with its title ribbon, a close button at the frame's corner, and a message
// text in the frame's ink. Sizes are in canvas units.
#pragma once

#include <functional>
#include <string>

#include "platform/GameObject.h"
#include "platform/Text.h"
#include "ui/ButtonCustom.h"
#include "ui/Popup.h"

namespace PopupLayout {

// Where every window's close button sits: its centre this far from the frame's top right
// corner, in canvas units (x to the right, y up).
inline constexpr vd::Vec2 kCloseFromCorner{-36, -36};

// Makes `root` a full-view dimmed backdrop and returns the scaled panel with its frame and title.
vd::Transform& Window(vd::GameObject& root, Popup& popup, vd::Vec2 frameSize, const std::string& titleTerm);
// The round close button at the top right corner of a frame of `frameSize` centred in `panel`:
// every window has it in this one place, so the player's thumb finds it without looking.
ButtonCustom* CloseButton(vd::Transform& panel, vd::Vec2 frameSize, std::function<void()> onClick);
// The widest a title may be on a frame of that width and stay clear of the close button.
float TitleWidth(float frameWidth);
// A wrapped dark text on the frame's paper.
vd::Text* Message(vd::Transform& panel, const std::string& name, vd::Vec2 at, vd::Vec2 size, float fontSize,
                  const std::string& term);

}  // namespace PopupLayout
