// The coin counter at the top of a screen: shows the player's coin total and
// follows every change of it (the screen that shows it decides what pressing it
// does: the meta screens open the shop). MedalTotal is the same for the gold medals.
#pragma once

#include "platform/Component.h"
#include "platform/Text.h"

class CoinTotal : public vd::Component {
public:
    vd::Text* text = nullptr;
    void UpdateCoinText();

protected:
    void Awake() override;
    // The text may be given after creation: show the total again before the first frame.
    void Start() override { UpdateCoinText(); }
};

class MedalTotal : public vd::Component {
public:
    vd::Text* textMedalTotal = nullptr;
    void UpdateMedalText();

protected:
    void Awake() override;
    void Start() override { UpdateMedalText(); }
};
