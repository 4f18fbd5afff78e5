// The coin counter at the top of a screen: shows the player's coin total and
// follows every change of it; pressing it opens the shop over whatever is on
// screen. MedalTotal is the same for the gold medals, and pressing it opens the
// Rescue Party window. A counter is pressable unless its screen says otherwise
// (a counter inside the window it would open, for instance).
#pragma once

#include "platform/Component.h"
#include "platform/Text.h"

class CoinTotal : public vd::Component {
public:
    vd::Text* text = nullptr;
    bool pressable = true;  // read when the counter starts
    void UpdateCoinText();
    // Opens the shop without closing the window underneath.
    void ShowShopPopup();

protected:
    void Awake() override;
    // The text may be given after creation: show the total again before the first frame.
    void Start() override;
};

class MedalTotal : public vd::Component {
public:
    vd::Text* textMedalTotal = nullptr;
    bool pressable = true;  // read when the counter starts
    void UpdateMedalText();
    // Clears the level's "new" mark of the Rescue Party and opens its window over the screen.
    void ShowRescuePartyPopup();

protected:
    void Awake() override;
    void Start() override;
};
