// Builders shared by the event windows: the framed window with its title
// ribbon and close button, the claim controls of a reward row (claim button,
// greyed button, done tick, lock), the small red badge, and a figure picture
// of a skin. Sizes are canvas units of the 540 x 960 view.
#pragma once

#include <functional>
#include <string>

#include "data/SkinResources.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/Text.h"
#include "ui/ButtonCustom.h"

class Popup;

namespace EventUi {

// A dimmed full-view backdrop under `root` with a frame of `size` and a title ribbon; returns
// the container the show animation scales. The close button calls popup.Close().
vd::Transform& Frame(vd::GameObject& root, Popup& popup, const std::string& titleTerm, vd::Vec2 size);

// The four claim controls of a reward row; any may be null.
struct ClaimControls {
    vd::GameObject* claim = nullptr;
    vd::GameObject* disabled = nullptr;
    vd::GameObject* done = nullptr;
    vd::GameObject* lock = nullptr;
    // Shows exactly the controls asked for.
    void Show(bool claimOn, bool disabledOn, bool doneOn, bool lockOn) const;
};
// Builds the controls at `at` inside `parent`: a green claim button running onClaim, a grey one,
// a tick and (when withLock) a padlock over the row's picture at `lockAt`.
ClaimControls Claims(vd::Transform& parent, vd::Vec2 at, std::function<void()> onClaim, bool withLock = false,
                     vd::Vec2 lockAt = {});

// The red dot of a notice, hidden until shown.
vd::GameObject* Badge(vd::Transform& parent, vd::Vec2 at);
// The picture of a skin's figure ("Hero_Hero13", "Princess_Princess4"); empty without a skin.
std::string FigureSprite(const SkinData* skin, bool princess);
// A plain text label without localisation (numbers, counts).
vd::Text* Number(vd::Transform& parent, const std::string& name, vd::Vec2 at, vd::Vec2 size, float fontSize);

}  // namespace EventUi
