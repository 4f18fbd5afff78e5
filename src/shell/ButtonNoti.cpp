/*
 * Decides from the player's data and the catalogues whether something waits behind a button, and
 * switches the badge object to match. HasNoti holds the rules and needs no button to be asked.
 * CheckNoti applies the answer to one button, and both the signals connected in Awake and the
 * sweep in CheckAll end there. A catalogue pointer that is null counts as nothing waiting.
 */
#include "shell/ButtonNoti.h"

#include <vector>

#include "daily/LuckySpinDatas.h"
#include "data/Data.h"
#include "data/EventController.h"
#include "data/ResourcesController.h"
#include "events/EventButtons.h"
#include "flow/GameController.h"
#include "platform/GameHost.h"
#include "shell/HomeController.h"

namespace {

bool AchievementRule() { return ResourcesController::Achievement && ResourcesController::Achievement->HasNoti(); }
bool DailyQuestRule() { return ResourcesController::DailyQuest && ResourcesController::DailyQuest->HasNoti(); }

// The first opening of the event on the screen shown (home, or a level being played), or a
// reward skin that the medals pay for.
bool RescuePartyRule() {
    if (HomeController::Instance() && EventButtons::HasNotiRescueParty(true)) return true;
    GameController* gc = GameController::Instance();
    if (gc && gc->GameState == EGameState::Playing && EventButtons::HasNotiRescueParty(false)) return true;
    for (const SkinData* s : ResourcesController::SkinRescuePartys)
        if (s && s->HasNotiRescueParty()) return true;
    return false;
}

}  // namespace

bool ButtonNoti::HasNoti(NotiType type) {
    UniverseResources* universe = ResourcesController::Universe;
    switch (type) {
        case NotiType::Universe: return universe && universe->HasNotiUniverse();
        case NotiType::World: return universe && universe->HasNotiWorld();
        case NotiType::Build: return universe && universe->HasNotiBuild();
        case NotiType::Skin: return ResourcesController::Hero && ResourcesController::Hero->HasNoti();
        case NotiType::Daily: return ResourcesController::DailyReward && ResourcesController::DailyReward->HasNoti();
        case NotiType::Achievement: return AchievementRule();
        case NotiType::DailyQuest: return DailyQuestRule();
        // Progress 0 and 1 show the badge; from 2 on it stays hidden.
        case NotiType::Facebook: return Data::Get(keys::JoinFbProgress) < 2;
        case NotiType::Leaderboard: return Data::Get(keys::PlayerId).empty();
        case NotiType::AchievementDailyQuest: return AchievementRule() || DailyQuestRule();
        case NotiType::RescueParty: return RescuePartyRule();
        case NotiType::LuckySpin: return LuckySpinDatas::HasNoti();
        case NotiType::ThanksGiving:
        case NotiType::ThanksGiving2: return EventButtons::HasNotiThanksgiving();
    }
    // A value without a case above shows no badge.
    return false;
}

// One handler serves all these signals, because CheckNoti works the rule out again from current
// data and needs nothing from the signal itself.
void ButtonNoti::Awake() {
    for (vd::Signal<>* changed :
         {&EventController::CoinTotalChanged, &EventController::LoginLeaderBoard, &EventController::MedalTotalChanged,
          &EventController::LuckySpinChanged, &EventController::DailyEventClaim})
        Listen(*changed, [this] { CheckNoti(); });
}

void ButtonNoti::CheckNoti() {
    if (noti) noti->SetActive(HasNoti(notiType));
}

void ButtonNoti::CheckAll() {
    if (!vd::GameHost::HasCurrent()) return;
    // Badges are gathered first and checked after the walk, so that no SetActive call changes the
    // object tree while ForEachObject is still going through it.
    std::vector<ButtonNoti*> all;
    vd::GameHost::Current().ForEachObject([&](vd::GameObject& o) {
        // Inactive buttons can be left out: OnEnable checks them when they are shown.
        if (!o.activeInHierarchy()) return;
        for (ButtonNoti* b : o.GetComponents<ButtonNoti>()) all.push_back(b);
    });
    for (ButtonNoti* b : all) b->CheckNoti();
}
