// The "you won" plate of the wheels: when a wheel stops, it names the prize in
// words ("You won 500 coins!") over the wheel's lower half, popping in with a
// punch and going after a few seconds, so that the player sees what the spin
// paid while the coins fly. A new spin, or the window closing, takes it away.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Graphics.h"
#include "platform/Math.h"
#include "platform/Text.h"
#include "platform/Tweens.h"

class WonBanner : public vd::Component {
public:
    vd::Text* text = nullptr;
    float showFor = 2.5f;  // seconds on screen

    // Shows the term (its {VALUE} plural form chosen by `value`).
    void Show(const std::string& term, int value);
    void Hide();
    bool Shown() const;

    // The plate under `parent` at `at`, hidden until a wheel stops.
    static WonBanner* Build(vd::Transform& parent, vd::Vec2 at);

protected:
    void OnDisable() override;

private:
    vd::TweenPtr hide_;
};
