// The progress-gift bar of the win and lose screens: a percentage that grows
// by a fixed step per won level. When a win fills it to 100 % the player is
// offered a random coin skin not owned yet (for a rewarded video, in the gift
// window) and the bar starts again from 0; with every coin skin owned it
// simply starts again.
#pragma once

#include <functional>

#include "platform/Component.h"
#include "platform/Graphics.h"
#include "platform/Text.h"

class ProgressGift : public vd::Component {
public:
    vd::Image* progress = nullptr;  // the filled bar
    float duration = 0.6f;
    vd::Text* text = nullptr;  // "40%"

    // Builds the bar (background, fill, gift box, label) under `parent`.
    static ProgressGift* Create(vd::Transform& parent, vd::Vec2 at);

    // Shows the stored percentage.
    void Reset();
    // Adds one step with animation, then runs `action`; a full bar then offers the gift.
    void Move(std::function<void()> action);
    // The bar is animating.
    bool moving() const { return moving_; }

private:
    void Show(int percent);
    bool moving_ = false;
};
