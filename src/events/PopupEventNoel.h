// The collect-reward panel of the event calendar window: one ItemEventNoel per
// collect reward of the calendar catalogue, each unlocked when the shown
// turkey total reaches its target (a hero or princess skin, worn once
// claimed), plus the top-100 reward for the players among the first 100 of
// the Thanksgiving ranking, and the ranking button with its first-time badge.
// A reward is claimed once (its id joins TGDatas::ClaimedItems and the
// season's claim log); a reward whose skin the catalogues lack is unavailable.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/StateClaimDailyEvent.h"
#include "data/DailyRewardEventResources.h"
#include "events/EventUi.h"
#include "platform/Graphics.h"
#include "platform/Text.h"

class ItemEventNoel : public vd::Component {
public:
    EventUi::ClaimControls controls;  // claimActiveButton, claimDisableButton, doneIcon, keyLock
    vd::Image* hero = nullptr;
    vd::Text* textSock = nullptr;
    vd::GameObject* sockIcon = nullptr;  // the turkey beside the target
    vd::Text* nameText = nullptr;
    ItemConfigCollectEvent cfg;
    StateClaimDailyEvent _stateClaim = StateClaimDailyEvent::WAITING_CLAIM;

    void InitItemEventNoel(StateClaimDailyEvent state, const ItemConfigCollectEvent& configEvent,
                           std::function<void(const ItemConfigCollectEvent&)> clickcb);
    void SetStateItem(StateClaimDailyEvent state);
    void setSock(int count);
    void OnClickClaim();
    bool CanClaim() const { return controls.claim && controls.claim->activeSelf(); }

private:
    std::function<void(const ItemConfigCollectEvent&)> click_;
};

class PopupEventNoel : public vd::Component {
public:
    std::vector<ItemEventNoel*> ListItem;
    vd::GameObject* noti = nullptr;
    bool isInitData = false;

    void InitData();
    void updateState();
    static StateClaimDailyEvent GetStateItem(int sockXMmas, const std::string& idItem);
    void ShowTGRankPopup();
    void CheckNoti();
    // Pays a collect reward (the claim action of every item).
    static void Claim(const ItemConfigCollectEvent& entry);

protected:
    void Start() override { InitData(); }
    void OnEnable() override;
};
