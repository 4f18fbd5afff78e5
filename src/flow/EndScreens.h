// The screens at the end of a level. WinPopup shows the level's coins (stored
// with the win itself), offers five times the coins for a rewarded video (paid with
// a coin flight into the counter) and then "continue" to the next level or
// home. LosePopup offers replay (after a second), skipping the level for a
// rewarded video, and home.
#pragma once

#include <functional>

#include <vector>

#include "platform/GameObject.h"
#include "platform/Text.h"
#include "ui/CoinGeneration.h"
#include "ui/CoinTotal.h"
#include "ui/Popup.h"

class ProgressGift;

// The win screen: names the level just won, pays its coins with a flight into the
// counter, and after a granted video pays five times more, shows the new amount and
// closes the gap the video button leaves.
class WinPopup : public Popup {
public:
    vd::GameObject* tapToContinueButton = nullptr;
    vd::GameObject* claimX5Button = nullptr;
    vd::GameObject* homeButton = nullptr;
    CoinGeneration* coinGeneration = nullptr;
    vd::Text* txtReward = nullptr;         // the level's coins, "+50"
    ProgressGift* progressGift = nullptr;  // advances one step after the screen has appeared
    vd::GameObject* rewardIcon = nullptr;  // where the level's own coins fly from
    CoinTotal* counter = nullptr;          // the counter they fly into
    // How far Continue and Home rise when the video button has gone.
    float closeUpBy = 115;

    void BeforeShow() override;
    void AfterShown() override;
    void OnClickX5();
    void OnClickContinue();
    void OnClickHomeButton();

private:
    // Stores the coin total `target` at once, then flies coins from `from` into the counter.
    void PayWithFlight(int target, vd::GameObject* from);
    // Coins fly from `from` into the counter, which counts from `shownFrom` up to the stored
    // total as they land; `done` runs after the last one. Shows the stored coins only.
    void FlyIntoCounter(int shownFrom, vd::GameObject* from, std::function<void()> done);
    // Moves Continue and Home up into the video button's place.
    void CloseUp();
    bool closedUp_ = false;
    std::vector<float> restY_;  // Continue's and Home's places beside the video button
};

class LosePopup : public Popup {
public:
    vd::GameObject* tapToReplayButton = nullptr;
    ProgressGift* progressGift = nullptr;  // shown, not advanced, on a loss

    void BeforeShow() override;
    void AfterShown() override;
    void OnClickReplay();
    void OnClickHomeButton();
    void OnClickSkipButton();
};
