// The Thanksgiving event window: three reward rows unlocked by the committed
// turkey total (10,000 coins at 50 turkeys, the event's hero skin at its own
// target, and the top-100 princess skin with 20,000 coins for the players in
// the first 100 of the event ranking), the season's countdown and the ranking
// button with its first-time badge. TGItem is one row. Each reward is taken
// once per season (EventSeasons); a row whose skin the catalogues lack shows
// as unavailable.
#pragma once

#include <vector>

#include "data/SkinResources.h"
#include "events/EventUi.h"
#include "platform/Text.h"
#include "ui/CoinGeneration.h"
#include "ui/Popup.h"

class TGPopup;

class TGItem : public vd::Component {
public:
    static constexpr int kGoldTarget = 50;
    static constexpr int kGoldCoins = 10000;
    static constexpr int kTop100Coins = 20000;

    TGType Type = TGType::Gold;
    EventUi::ClaimControls controls;
    vd::Text* targetText = nullptr;  // "30 turkeys", or "Top 100"
    vd::Text* nameText = nullptr;    // the reward's name
    vd::Image* picture = nullptr;
    const SkinData* data = nullptr;
    TGPopup* tgPopup = nullptr;

    void Init(const SkinData* skin, TGPopup* popup);
    void Reset();
    void OnClickClaim();
    // The claim button is on (tests and the window's checks).
    bool CanClaim() const { return controls.claim && controls.claim->activeSelf(); }
    bool IsDone() const { return controls.done && controls.done->activeSelf(); }
};

class TGPopup : public Popup {
public:
    std::vector<TGItem*> tgItems;
    vd::GameObject* noti = nullptr;  // badge on the ranking button
    CoinGeneration* coinGeneration = nullptr;
    vd::Text* turkeyText = nullptr;

    void AfterInstantiate() override;
    void BeforeShow() override;
    void Reset();
    void CheckNoti();
    void ShowTGRankPopup();
    TGItem* Row(TGType type) const;

    static Popup* Build(vd::Transform& parent);
};

// The window that announces a Thanksgiving skin; it only shows and closes.
class TGReceiveSkinPopup : public Popup {
public:
    static Popup* Build(vd::Transform& parent);
};
