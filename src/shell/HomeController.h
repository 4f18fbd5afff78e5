// Runs the home screen, the hub between levels. On arrival it fades in from
// black, plays the home music, shows the seasonal buttons and decoration,
// counts the arrival for the level achievement, re-checks world completion for
// the achievements and quests, and gives back event skins that were claimed but
// are not owned (after a restore). Each feature button opens its window
// through the popup system; a part of the game that is not open yet shows the
// coming-soon notice. The start button asks for the start interstitial, plays
// its sound, fades out and loads the game scene in the background.
#pragma once

#include <functional>
#include <string>

#include "data/DailyRewardEventResources.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/Singleton.h"

class HomeController : public vd::Component, public vd::Singleton<HomeController> {
public:
    vd::GameObject* rescuePartyButton = nullptr;
    vd::GameObject* debugButton = nullptr;
    vd::GameObject* BackgroundTG = nullptr;        // the Thanksgiving decoration
    vd::Image* overlay = nullptr;                  // full-view fade, black at arrival
    vd::GameObject* dailyEventButton = nullptr;    // the event gift calendar, shown while its event is live
    vd::GameObject* thanksgivingButton = nullptr;  // the Thanksgiving event, shown while it is live
    vd::Transform* bottomRow = nullptr;            // its shown buttons are spread evenly

    void OnClickDailyButton();
    void OnClickCastleButton();
    void OnClickSkinButton();
    void OnClickAchievementButton();
    void OnClickSettingButton();
    void OnClickFacebookButton();
    void OnClickDailyQuestButton();
    void OnClickAchievementDailyQuestButton();
    void OnClickLibraryButton();
    void OnClickHalloweenButton();
    void OnClickDailyEvent();
    void OnClickRescuePartyButton();
    void OnClickDebugButton();
    void OnClickLeaderboardButton();
    void OnClickLeaderboardRescuePartyButton();
    // The buttons around the counters and the screen's sides that open further windows.
    void OnClickShopButton();
    void OnClickThanksgivingButton();
    void OnClickLuckySpinButton();
    void OnClickGiftCodeButton();

    // The start button.
    void TapToStart();
    // On the first start of an install, the language choice.
    void CheckLanguage();
    void FadeInOverlay(std::function<void()> action);
    void FadeOutOverlay();
    void CheckButton();
    void CheckAchievementDailyQuest();
    void CheckTG();
    void checkAllEvent();
    void checkHaveItem(const ItemConfigCollectEvent& item);
    // Spreads the shown buttons of the bottom row evenly about the middle.
    void ArrangeBottomRow();
    // The game scene is being loaded (the start button was pressed).
    bool starting() const { return starting_; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // Opens the coming-soon notice in place of a window that is not part of the game yet.
    void ComingSoon();
    bool starting_ = false;
    size_t popupsOpen_ = 0;
};
