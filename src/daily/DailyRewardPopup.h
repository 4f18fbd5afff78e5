// The daily reward window: one week of day entries around the next day to
// claim, each with its state, and the claim buttons for today's coins, as
// they are or doubled for a rewarded video. Days run on whole 24-hour periods
// since the first start; a day that was missed is skipped, never claimed late.
// Every claim, whichever control makes it, marks the day claimed (its done
// mark) and counts once towards the daily-reward achievement.
#pragma once

#include <vector>

#include "daily/DailyRewardItem.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "ui/CoinGeneration.h"
#include "ui/Popup.h"

class DailyRewardPopup : public Popup {
public:
    std::vector<DailyRewardItem*> dailyRewardItems;  // seven entries
    vd::GameObject* x5Button = nullptr;              // the doubled claim (twice the coins, for a video)
    vd::Text* x5Text = nullptr;
    vd::GameObject* nextReward = nullptr;   // the time to the next reward, once today's is taken
    vd::GameObject* noAdsButton = nullptr;  // the plain claim
    CoinGeneration* coinGeneration = nullptr;
    int coinCurrent = 0;
    bool hasCoinCurrent = false;

    static Popup* Create(vd::Transform& parent);

    void BeforeShow() override;
    // Fills the week of the next day to claim.
    void Reset();
    void SetCoinCurrent(int coin);
    void SetX5Text(int coin);
    void SetX5ButtonActive(bool active);
    void SetNoAdsButtonActive(bool active);
    // Today's reward is taken: the day is marked claimed and counted, the next day becomes
    // the one to claim.
    void Claim();
    // A day entry's claim: skins at once, coins with a flight from its button.
    void OnClickClaim(vd::GameObject* claimButton, bool isSkin);
    void OnClickClaimAds();
    void OnClickClaimNoAds();
    // A claim is under way (its coins are flying).
    bool claiming() const { return claiming_; }

private:
    // Whether today's reward may be claimed now (and no claim is under way).
    bool CanClaim() const;
    void PayCoins(int coins, vd::GameObject* from);
    bool claiming_ = false;
};
