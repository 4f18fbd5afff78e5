// The coin counter at the top of a screen: shows the player's coin total and
// follows every change of it. MedalTotal is the same for the gold medals.
#pragma once

#include "platform/Component.h"
#include "platform/Text.h"

class CoinTotal : public vd::Component {
public:
    vd::Text* text = nullptr;
    void UpdateCoinText();

protected:
    void Awake() override;
    void OnDestroy() override;
};

class MedalTotal : public vd::Component {
public:
    vd::Text* textMedalTotal = nullptr;
    void UpdateMedalText();

protected:
    void Awake() override;
    void OnDestroy() override;
};
