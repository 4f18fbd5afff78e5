// One day of the daily reward window: its label ("Day 3"), what it gives
// (coins, or on a skin day a hero skin shown on the hero with the skin's
// name), its state (claimed, to claim today, coming) drawn by its background,
// and a done mark on a day that was claimed. A seventh day, whose reward the
// window's own buttons do not take, has its own claim button while it is the
// day to claim.
#pragma once

#include <string>

#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/Text.h"

class DailyRewardPopup;
struct SkinData;

enum class DailyRewardType : int32_t { Claimed = 0, Current = 1, NotClaimed = 2 };

class DailyRewardItem : public vd::Component {
public:
    // Design parts.
    vd::Text* txtDay = nullptr;  // localised, parameter VALUE = day + 1
    vd::Text* txtCoin = nullptr;
    vd::GameObject* iconCoin = nullptr;
    vd::GameObject* iconDone = nullptr;
    vd::Image* hero = nullptr;  // the skin on a skin day
    vd::Text* txtSkinName = nullptr;
    vd::GameObject* claimButton = nullptr;
    vd::GameObject* pendingButton = nullptr;
    vd::GameObject* disableButton = nullptr;
    vd::Image* background = nullptr;
    std::string spriteClaimed = "DailyDayClaimed", spriteCurrent = "DailyDayCurrent",
                spriteNotClaimed = "DailyDayComing";
    std::string spriteClaimed7 = "DailyDay7Claimed", spriteCurrent7 = "DailyDay7Current",
                spriteNotClaimed7 = "DailyDay7Coming";

    int day = 0;
    int coin = 0;
    int dayTotal = 0;
    bool isDayLoop = false;
    DailyRewardPopup* popup = nullptr;
    const SkinData* skin = nullptr;
    DailyRewardType state = DailyRewardType::NotClaimed;

    bool isDay7() const { return day % 7 == 6; }
    bool isSkin() const;
    // The day's claimed flag ("DAILY_REWARD" + day).
    bool isUnlocked() const;

    void Init(int day, int coin, int dayTotal, bool isDayLoop, DailyRewardPopup* popup);
    void Reset();
    void Hide();
    void Check();
    void CheckDailyCoin();
    void CheckDailySkin();
    void CheckBackground();
    // Claims this day (its own button): a skin day gives and wears the skin; a coin day pays
    // its coins with a flight from the button. Only the day to claim today does anything.
    void OnClickClaim();
};
