// Draws the ads of the simulated ad networks over the game: a full-screen
// placeholder for the interstitial or rewarded video on screen, with the
// seconds left and a close control (closing a rewarded video before its end
// forfeits the reward), and the banner strip at the bottom when one is
// visible. Pressing the ad or the banner counts as a click on it.
#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Text.h"

class AdPlaceholder : public vd::Component {
public:
    // Creates the placeholder on its own screen canvas above everything, kept across scenes.
    static AdPlaceholder* Install();

    vd::GameObject* screen = nullptr;
    vd::Text* txtScreen = nullptr;
    vd::GameObject* banner = nullptr;

protected:
    void Update() override;
};
