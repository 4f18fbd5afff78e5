// The common look of the daily windows, built in code: a dimmed backdrop, the
// panel the show animation scales with its frame, title ribbon and close
// button, the coin counter (and the candy counter) that flying rewards land
// in, and a coin flight with its input blocker. Positions are canvas units
// (540 x 960, origin at the centre).
#pragma once

#include <string>
#include <vector>

#include "platform/ActorLook.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/LocalizationLabel.h"
#include "platform/Text.h"
#include "ui/CoinGeneration.h"
#include "ui/Popup.h"

class PrizeWheel;
struct SkinData;

namespace DailyLayout {

struct Frame {
    vd::GameObject* root = nullptr;
    vd::Transform* container = nullptr;  // the panel (child of root)
    vd::GameObject* closeButton = nullptr;
};

// Backdrop, panel of `size` with its frame and the title ribbon (term); the close button
// calls popup->Close() when `closable`.
Frame MakeFrame(vd::Transform& parent, const std::string& name, vd::Vec2 size, const std::string& titleTerm,
                bool closable = true);
// Puts the frame's popup parts on the popup.
void Attach(Popup& popup, const Frame& frame);
// A counter at the top of the screen (coins or candies); returns its icon, where flights land.
// One segment of a prize wheel's disc: its object, the prize's icon and its amount.
struct WheelSegment {
    vd::GameObject* object = nullptr;
    vd::Image* icon = nullptr;
    vd::Text* text = nullptr;
};
struct WheelFace {
    PrizeWheel* wheel = nullptr;
    vd::Transform* hub = nullptr;
    std::vector<WheelSegment> segments;
};
// A prize wheel centred at height `y`: the rim that stays, the turning disc with `count`
// segments named segmentName + index (icons of `iconSize`), the hub drawn as `hubArt` and
// the pointer that clicks at each border.
WheelFace Wheel(vd::Transform& parent, float y, int count, const std::string& segmentName, float iconSize,
                const std::string& hubArt);

// The wheel's character: the hero, in the skin the player wears, standing with its feet at
// `feet` beside the wheel. PlayWheelPose plays the wheel's pose on it ("idle" while waiting,
// "attack" while the wheel turns, "done" when it stops on a prize).
vd::ActorLook* WheelFigure(vd::Transform& parent, vd::Vec2 feet);
void PlayWheelPose(vd::ActorLook* figure, const std::string& pose);

vd::GameObject* CoinCounter(vd::Transform& parent, vd::Vec2 at);
vd::GameObject* CandyCounter(vd::Transform& parent, vd::Vec2 at);
// A coin flight under `parent` into `to`, with its full-screen blocker, `count` pieces of `icon`.
CoinGeneration* Flight(vd::Transform& parent, const std::string& name, vd::GameObject* to, int count,
                       const std::string& icon = "IconCoin");
// A full-screen invisible picture that takes every press (hidden).
vd::GameObject* Blocker(vd::Transform& parent, const std::string& name);
// A dark label for text on the light panel.
vd::Text* DarkLabel(vd::Transform& parent, const std::string& name, vd::Vec2 at, vd::Vec2 size, float fontSize,
                    const std::string& term, const std::string& text = {});
// A skin shown large on the hero with its name under it, in a glow (the gift windows).
struct Showcase {
    vd::Image* hero = nullptr;
    vd::Image* ornament = nullptr;  // the skin's head ornament (a halo, wings), drawn in the hero's frame
    vd::Text* name = nullptr;
    // Puts the skin on the figure (the plain hero when null).
    void Show(const ::SkinData* skin) const;
};
Showcase SkinShowcase(vd::Transform& container);
// The localised label of a text object (null when it has none).
vd::LocalizationLabel* Localised(vd::Text* text);

}  // namespace DailyLayout
