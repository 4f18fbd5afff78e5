// Draws the ads of the simulated ad networks over the game: a full-screen
// placeholder for the interstitial or rewarded video on screen, with the
// seconds left and a close control (closing a rewarded video before its end
// forfeits the reward), and the banner strip at the bottom when one is
// visible. Pressing the ad or the banner counts as a click on it.
//
// A tap the player meant for the game must never land on an interstitial that
// opened under the finger: for its first second an interstitial takes no
// press (neither the ad nor its close control), and a press that began before
// it was ready to take taps does nothing when it is let go. The taps are eaten,
// not passed through, since the game under the ad is held still.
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

    // Seconds an interstitial stays deaf to presses after it opens.
    static constexpr double kDeafSeconds = 1.0;
    // Whether a release now may act on the ad on screen (the ad or its close control).
    bool TakesTaps() const { return takesTaps_; }

protected:
    void Update() override;

private:
    // The ad on screen has been open long enough and no press from before that is still held.
    bool takesTaps_ = false;
};
