// The screens at the end of a level. WinPopup shows the level's coins (stored
// with the win itself), offers five times the coins for a rewarded video (paid with
// a coin flight into the counter) and then "continue" to the next level or
// home. LosePopup offers replay (after a second), skipping the level for a
// rewarded video, and home.
#pragma once

#include "platform/GameObject.h"
#include "platform/Text.h"
#include "ui/CoinGeneration.h"
#include "ui/Popup.h"

class ProgressGift;

class WinPopup : public Popup {
public:
    vd::GameObject* tapToContinueButton = nullptr;
    vd::GameObject* claimX5Button = nullptr;
    vd::GameObject* homeButton = nullptr;
    CoinGeneration* coinGeneration = nullptr;
    vd::Text* txtReward = nullptr;  // the level's coins, "+50"
    ProgressGift* progressGift = nullptr;  // advances one step after the screen has appeared

    void BeforeShow() override;
    void AfterShown() override;
    void OnClickX5();
    void OnClickContinue();
    void OnClickHomeButton();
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
