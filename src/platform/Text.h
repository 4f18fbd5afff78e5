// A text label of the interface or of a unit's number: the string, its size in
// canvas units, colour, alignment and an optional outline that keeps numbers
// readable over busy art. Data only: the window layer renders it with the
// game's fonts (DejaVu Sans, Noto Color Emoji for emoji) inside the object's
// RectTransform when it has one, else centred on the object.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

namespace vd {

enum class TextAlign { Left, Center, Right };

class Text : public Component {
public:
    std::string text;
    float fontSize = 36;  // in canvas units (one unit is one art pixel)
    Color color = Color::White();
    TextAlign alignment = TextAlign::Center;
    bool bold = false;
    float outlineWidth = 0;  // in canvas units; 0 draws no outline
    Color outlineColor = Color::Black();
};

}  // namespace vd
