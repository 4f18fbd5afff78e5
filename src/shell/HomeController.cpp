#include "shell/HomeController.h"

#include <algorithm>

#include "ads/BaseAdsManager.h"
#include "daily/AchievementDailyQuestPopup.h"
#include "daily/AchievementPopup.h"
#include "daily/DailyQuestPopup.h"
#include "daily/DailyRewardPopup.h"
#include "daily/GiftcodePopup.h"
#include "daily/LuckySpinPopup.h"
#include "data/AchievementType.h"
#include "data/Constants.h"
#include "data/Data.h"
#include "data/ResourcesController.h"
#include "events/EventButtons.h"
#include "events/TGDatas.h"
#include "flow/GameScene.h"
#include "meta/LibraryPopup.h"
#include "meta/ShopPopup.h"
#include "meta/SkinPopup.h"
#include "meta/WorldPopup.h"
#include "online/DebugPopup.h"
#include "online/FacebookPopup.h"
#include "online/LeaderboardController.h"
#include "online/LeaderboardRescuePartyController.h"
#include "online/PopupSelectLanguage.h"
#include "online/SettingPopup.h"
#include "platform/SceneManager.h"
#include "platform/Tweens.h"
#include "shell/ButtonNoti.h"
#include "shell/SeasonLook.h"
#include "ui/CoomingSoonPopup.h"
#include "ui/PopupController.h"
#include "ui/SoundController.h"

namespace {

// Does nothing without a popup controller, so the handlers that use it need no check of their own.
// The empty first argument means that the window gets no data.
template <typename T>
void Open(ShowAction action = ShowAction::DismissCurrent) {
    if (PopupController* pc = PopupController::Instance()) pc->Show<T>({}, action);
}

}  // namespace

void HomeController::Awake() {
    CheckButton();
    // Done in Awake so that the view is covered before Start begins the fade, which then has the
    // full alpha of 1 to run down from.
    if (overlay) {
        overlay->gameObject().SetActive(true);
        overlay->color.a = 1;
    }
}

void HomeController::Start() {
    if (SoundController* sound = SoundController::Instance()) sound->PlayBackground(SoundType::BackgroundHome);
    FadeOutOverlay();
    CheckAchievementDailyQuest();
    CheckTG();
    checkAllEvent();
    // The badges are refreshed after the quest progress and the event skins, because those steps
    // may change the data that a badge reads.
    ButtonNoti::CheckAll();
    CheckLanguage();
}

void HomeController::Update() {
    // A window that closes may have changed what the badges read (a claimed quest, a built castle).
    const PopupController* pc = PopupController::Instance();
    // Only a drop in the number of open windows counts as a close: going from 2 to 1 refreshes the
    // badges, going from 0 to 1 just updates the stored count. Without a controller the number is
    // 0.
    const size_t open = pc ? pc->popups().size() : 0;
    if (open < popupsOpen_) ButtonNoti::CheckAll();
    popupsOpen_ = open;
}

void HomeController::CheckButton() {
    if (rescuePartyButton) rescuePartyButton->SetActive(SeasonLook::RescueParty());
    if (debugButton) debugButton->SetActive(ResourcesController::Config && ResourcesController::Config->EnableTest);
}

void HomeController::CheckAchievementDailyQuest() {
    if (ResourcesController::Achievement) {
        ResourcesController::Achievement->IncreaseByType(AchievementType::PlayToLevel, 1);
        ResourcesController::Achievement->CheckCompleteCastle();
    }
    if (ResourcesController::DailyQuest) ResourcesController::DailyQuest->CheckCompleteCastle();
}

void HomeController::CheckTG() {
    const bool live = SeasonLook::Thanksgiving();
    if (BackgroundTG) BackgroundTG->SetActive(live);
    if (dailyEventButton) dailyEventButton->SetActive(live);
    if (thanksgivingButton) thanksgivingButton->SetActive(live);
    // The row is spread again after the two event buttons were switched, because a hidden button
    // takes no place in it.
    ArrangeBottomRow();
}

void HomeController::ArrangeBottomRow() {
    if (!bottomRow) return;
    std::vector<vd::Transform*> shown;
    for (vd::Transform* child : bottomRow->children())
        if (child->gameObject().activeSelf()) shown.push_back(child);
    if (shown.empty()) return;
    // As far apart as the view's width lets five of them be, their captions inside it.
    const float n = static_cast<float>(shown.size());
    const float step = n > 1 ? std::min(118.0f, 424.0f / (n - 1)) : 0;
    float x = -step * (n - 1) / 2;
    for (vd::Transform* t : shown) {
        t->SetLocalPosition({x, 0, 0});
        x += step;
    }
}

void HomeController::checkAllEvent() {
    if (!ResourcesController::DailyEventReward) return;
    for (const ItemConfigCollectEvent& entry : ResourcesController::DailyEventReward->EventCollectRewards)
        checkHaveItem(entry);
}

void HomeController::checkHaveItem(const ItemConfigCollectEvent& item) {
    SkinResources* skins = item.isSkinPrincess ? ResourcesController::Princess : ResourcesController::Hero;
    // An entry without its catalogue, or with a SkinId outside the list, is skipped; this must
    // stay ahead of the indexing below.
    if (!skins || item.SkinId < 0 || item.SkinId >= static_cast<int>(skins->SkinDatas.size())) return;
    for (const std::string& id : TGDatas::ClaimedItems()) {
        if (id != item.Id) continue;
        const SkinData& skin = skins->SkinDatas[static_cast<size_t>(item.SkinId)];
        // Written only while the skin is still locked, so running the check at each arrival does
        // not store the same value again.
        if (!skin.IsUnlocked()) skin.SetIsUnlocked(true);
    }
}

void HomeController::CheckLanguage() {
    // The first arrival of an install offers the language choice, once.
    if (!Data::Get(keys::FirstOpenLanguage)) return;
    PopupController* pc = PopupController::Instance();
    if (!pc || !pc->Get<PopupSelectLanguage>()) return;
    // Cleared only once the window is known to exist. Without a controller or the window the flag
    // stays set, and a later arrival can still make the offer.
    Data::Set(keys::FirstOpenLanguage, false);
    pc->Show<PopupSelectLanguage>({}, ShowAction::DismissCurrent);
}

void HomeController::FadeInOverlay(std::function<void()> action) {
    // Without an overlay the action runs at once, so a caller such as TapToStart still gets to its
    // next step.
    if (!overlay) {
        if (action) action();
        return;
    }
    overlay->gameObject().SetActive(true);
    vd::Tweens::DOFade(*overlay, 1, 0.3f)->OnComplete(std::move(action));
}

void HomeController::FadeOutOverlay() {
    if (!overlay) return;
    vd::Image* o = overlay;
    // Once transparent, the image is switched off altogether; FadeInOverlay switches it on again
    // before it raises the alpha.
    vd::Tweens::DOFade(*o, 0, 0.3f)->OnComplete([o] { o->gameObject().SetActive(false); });
}

void HomeController::TapToStart() {
    // The flag is not set back in this class, so only the first press counts. Another press during
    // the 0.3 second fade would otherwise ask for a second interstitial and load the game scene
    // twice.
    if (starting_) return;
    starting_ = true;
    if (BaseAdsManager::Instance()) BaseAdsManager::Instance()->GameStartShowInterstitial();
    SoundController::PlayOnceStatic(SoundType::ButtonStart);
    FadeInOverlay([] { vd::SceneManager::LoadSceneAsync(GameScene::kName); });
}

void HomeController::ComingSoon() { Open<CoomingSoonPopup>(); }

void HomeController::OnClickDailyButton() { Open<DailyRewardPopup>(); }
void HomeController::OnClickCastleButton() { Open<WorldPopup>(); }
void HomeController::OnClickSkinButton() { Open<SkinPopup>(); }
void HomeController::OnClickAchievementButton() { Open<AchievementPopup>(); }
void HomeController::OnClickSettingButton() { Open<SettingPopup>(); }
void HomeController::OnClickFacebookButton() { Open<FacebookPopup>(); }
void HomeController::OnClickDailyQuestButton() { Open<DailyQuestPopup>(); }
void HomeController::OnClickAchievementDailyQuestButton() { Open<AchievementDailyQuestPopup>(); }
void HomeController::OnClickLibraryButton() { Open<LibraryPopup>(); }
void HomeController::OnClickHalloweenButton() { ComingSoon(); }
void HomeController::OnClickDailyEvent() { EventButtons::OpenCalendar(); }
void HomeController::OnClickRescuePartyButton() {
    // Clears the home's first-open badge, then opens the event.
    EventButtons::OpenRescueParty(true);
    ButtonNoti::CheckAll();
}
void HomeController::OnClickThanksgivingButton() { EventButtons::OpenThanksgiving(); }
void HomeController::OnClickDebugButton() { Open<DebugPopup>(ShowAction::DoNothing); }
void HomeController::OnClickLeaderboardButton() {
    if (LeaderboardController* board = LeaderboardController::Get()) board->Show();
}
void HomeController::OnClickLeaderboardRescuePartyButton() {
    if (LeaderboardRescuePartyController* board = LeaderboardRescuePartyController::Get()) board->Show();
}
void HomeController::OnClickShopButton() { Open<ShopPopup>(); }
void HomeController::OnClickLuckySpinButton() { Open<LuckySpinPopup>(); }
void HomeController::OnClickGiftCodeButton() { Open<GiftcodePopup>(); }
