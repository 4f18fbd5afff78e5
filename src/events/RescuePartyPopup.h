// The Rescue Party window: one row per event skin, each unlocked by a number
// of gold medals (earned by rescuing princesses while the event runs), and a
// top-100 princess skin for the players among the first 100 of the medal
// ranking; the season's countdown and the ranking button with its first-time
// badge. Claiming a skin dresses the hero or the princess in it; medals are
// not spent. RescuePartyItem is one row; RescuePartyReceiveSkinPopup hands
// over the top-100 skin. Each skin is claimed once per season (EventSeasons);
// a row whose skin the catalogues lack shows as unavailable.
#pragma once

#include <vector>

#include "data/SkinResources.h"
#include "events/EventUi.h"
#include "platform/Graphics.h"
#include "platform/Text.h"
#include "ui/Popup.h"

class RescuePartyPopup;

class RescuePartyItem : public vd::Component {
public:
    RescuePartyType Type = RescuePartyType::None;
    EventUi::ClaimControls controls;
    vd::Image* progress = nullptr;  // filled 0..1 (more once the target is passed)
    vd::Text* text = nullptr;       // "7/10"
    vd::Text* nameText = nullptr;
    vd::Image* picture = nullptr;
    const SkinData* data = nullptr;
    RescuePartyPopup* rescuePartyPopup = nullptr;

    void Init(const SkinData* skin, RescuePartyPopup* popup);
    void Reset();
    void OnClickClaim();
    bool CanClaim() const { return controls.claim && controls.claim->activeSelf(); }
    bool IsDone() const { return controls.done && controls.done->activeSelf(); }
};

class RescuePartyPopup : public Popup {
public:
    std::vector<RescuePartyItem*> rescuePartyItems;
    vd::GameObject* noti = nullptr;
    vd::Text* medalText = nullptr;

    void AfterInstantiate() override;
    void BeforeShow() override;
    void Reset();
    void CheckNoti();
    void ShowLeaderboardRescueParty();
    RescuePartyItem* Row(RescuePartyType type) const;

    static Popup* Build(vd::Transform& parent);
};

class RescuePartyReceiveSkinPopup : public Popup {
public:
    // Unlocks the top-100 skin, dresses the princess in it and closes.
    void OnClickClaim();
    static Popup* Build(vd::Transform& parent);
};
