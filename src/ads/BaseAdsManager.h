// The one object the game talks to for ads: rewarded videos requested with a
// reward kind and an action that runs only when the reward is granted, and
// interstitials requested at level transitions (their pacing decides whether
// one shows). Exactly one adapter derived from it exists at run time; INSTANCE
// is null until the start-up scene has created it, and callers check for that.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/Component.h"

class BaseAdsManager : public vd::Component {
public:
    enum class RewardType : int32_t { Null = 0, GetMoney = 1, DoubleMoney = 2, GetSkin = 3, Revive = 4, ExtraBonus = 5, SkipLevel = 6 };

    static BaseAdsManager* INSTANCE;

    // Asks for a rewarded video; `action` runs only when the reward is granted.
    virtual void ShowRewardAds(RewardType type, std::function<void()> action);
    // Asks for an interstitial at a level transition.
    virtual void GameStartShowInterstitial();
};
