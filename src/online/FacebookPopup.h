// The invitation to join the game's community page, with its one-time gift:
// joining (progress 0 -> 1) counts the community quest of the day, and the
// claim (1 -> 2) pays exactly 500 coins with the coin flight and closes the
// window. A stored progress above 2 is read as 0. No page is opened from the
// game. One look per progress step; a second press while an action runs is
// ignored.
#pragma once

#include <vector>

#include "platform/GameObject.h"
#include "ui/CoinGeneration.h"
#include "ui/Popup.h"

class FacebookPopup : public Popup {
public:
    static constexpr int kReward = 500;

    std::vector<vd::GameObject*> backgrounds;  // one look per JoinFbProgress value
    vd::GameObject* buttonClaim = nullptr;
    CoinGeneration* coinGeneration = nullptr;
    vd::GameObject* coinTotal = nullptr;  // the coin counter the coins fly into
    bool isClaming = false;

    static Popup* Make(vd::Transform& parent);

    void Reset();
    void HideAll();
    void CheckBackground();
    void OnClickFacebookButton();
    void OnClickClaimButton();

protected:
    void BeforeShow() override { Reset(); }
};
