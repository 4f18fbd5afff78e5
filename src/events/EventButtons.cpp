#include "events/EventButtons.h"

#include "common/Util.h"
#include "data/Data.h"
#include "data/EventController.h"
#include "data/ResourcesController.h"
#include "events/DailyRewardPopupEvent.h"
#include "events/EventBadge.h"
#include "events/EventSeasons.h"
#include "events/EventSkins.h"
#include "events/EventUi.h"
#include "events/RescuePartyPopup.h"
#include "events/TGDatas.h"
#include "events/TGPopup.h"
#include "events/TGTurkeyTotal.h"
#include "ui/CoinTotal.h"
#include "ui/PopupController.h"
#include "ui/UiFactory.h"

namespace EventButtons {

bool IsRescuePartyLive() { return EventSeasons::IsRescuePartyLive(); }
bool IsThanksgivingLive() { return TGDatas::IsInTG(); }

SeasonLook LoadingLook() {
    EventSeasons::Sync();  // the first screen of a run: a new season starts from zero here
    // Rescue Party is asked first, so it wins if both events are live.
    if (IsRescuePartyLive()) return SeasonLook::Halloween;
    if (IsThanksgivingLive()) return SeasonLook::Thanksgiving;
    return SeasonLook::Normal;
}

bool HomeShowsThanksgiving() { return IsThanksgivingLive(); }

// Unlocks the skins of collect rewards recorded as claimed but still locked, and returns how many
// it changed. Claimed ids that match no catalogue entry are ignored.
int RestoreClaimedSkins() {
    const auto* cat = ResourcesController::DailyEventReward;
    if (!cat) return 0;
    const auto claimed = TGDatas::ClaimedItems();
    int restored = 0;
    for (const ItemConfigCollectEvent& entry : cat->EventCollectRewards)
        for (const std::string& id : claimed)
            if (id == entry.Id)
                if (const SkinData* skin = EventSkins::At(entry.SkinId, entry.isSkinPrincess))
                    if (!skin->IsUnlocked()) {
                        skin->SetIsUnlocked(true);
                        ++restored;
                    }
    return restored;
}

// Opened from home, it clears the home flag and replaces the current popup; from a level it leaves
// the current popup alone, and the buttons in BuildLevel have already cleared the level's flag.
void OpenRescueParty(bool fromHome) {
    if (fromHome) Data::Set(keys::FirstOpenRescuePartyInHome, false);
    if (PopupController* pc = PopupController::Instance())
        pc->Show<RescuePartyPopup>({}, fromHome ? ShowAction::DismissCurrent : ShowAction::DoNothing);
}

void OpenCalendar() {
    if (PopupController* pc = PopupController::Instance())
        pc->Show<DailyRewardPopupEvent>({}, ShowAction::DismissCurrent);
}

void OpenThanksgiving() {
    if (PopupController* pc = PopupController::Instance()) pc->Show<TGPopup>({}, ShowAction::DismissCurrent);
}

// Each screen has its own first-open flag, which keeps the notice on until the event is opened
// from there. After that, one of the four skins has to ask for it. Sync runs first so that the
// flags belong to the present season.
bool HasNotiRescueParty(bool onHomeScreen) {
    EventSeasons::Sync();
    if (onHomeScreen ? Data::Get(keys::FirstOpenRescuePartyInHome) : Data::Get(keys::FirstOpenRescuePartyInGame))
        return true;
    for (RescuePartyType t :
         {RescuePartyType::Princess, RescuePartyType::Hero, RescuePartyType::Hero2, RescuePartyType::Gold})
        if (const SkinData* s = EventSkins::RescueParty(t))
            if (s->HasNotiRescueParty()) return true;
    return false;
}

bool HasNotiThanksgiving() {
    EventSeasons::Sync();
    if (const SkinData* s = EventSkins::TG(TGType::Hero))
        if (s->HasNotiTG()) return true;
    // The stored day is the next one to claim, so passing it as both arguments asks whether that
    // gift can be taken now. With 14 entries, day 14 means the calendar is finished and no notice
    // is due.
    const int day = Data::Get(keys::DailyRewardEventCurrent);
    const auto* cat = ResourcesController::DailyEventReward;
    const bool dayLeft = cat && day < static_cast<int>(cat->DailyRewards.size());
    return dayLeft && Util::GetStateItemDaily(day, day) == StateClaimDailyEvent::CAN_CLAIM;
}

namespace {

vd::GameObject* WithBadge(vd::Transform& button, vd::Vec2 at, std::function<bool()> rule) {
    vd::GameObject* dot = EventUi::Badge(button, at);
    // The badge sits on the button itself, and its dot and rule are filled in only after it is
    // added; Refresh accepts either being empty.
    auto* badge = button.gameObject().AddComponent<EventBadge>();
    badge->dot = dot;
    badge->rule = std::move(rule);
    return dot;
}

}  // namespace

vd::GameObject* BuildLevel(vd::Transform& canvas) {
    using UiFactory::Button;
    using UiFactory::Panel;
    // The season's counters stand in the top row between the level's badge and the coins, where
    // neither a tall tower's roof nor the sliding quest notice reaches them.
    constexpr vd::Vec2 kCounterAt{0, 443};
    constexpr vd::Vec2 kCounterSize{150, 50};
    // The turkey counter; it hides itself outside Thanksgiving.
    ButtonCustom* turkeys = Button(canvas, "TGTurkeyTotal", kCounterAt, kCounterSize, "CounterBg", "", {});
    vd::Image* turkeyIcon = Panel(turkeys->transform(), "Icon", {-50, 1}, {46, 46}, "Turkey");
    vd::Text* turkeyText = EventUi::Number(turkeys->transform(), "Value", {16, 1}, {96, 44}, 28);
    turkeys->transform().SetAnchors(UiFactory::kTop, UiFactory::kTop);
    auto* total = turkeys->gameObject().AddComponent<TGTurkeyTotal>();
    total->textTurkeyTotal = turkeyText;
    total->Target = &turkeyIcon->gameObject();
    turkeys->onClick = [total] { total->ShowTGPopup(); };
    WithBadge(turkeys->transform(), {68, 20}, [] { return HasNotiThanksgiving(); });

    // The medal counter (in the top row) and the Rescue Party button (on the left under the
    // objective, above the home tower's roof and left of the quest notice's track), while the
    // Rescue Party runs.
    vd::GameObject* party = vd::GameObject::Create("RescueParty", &canvas);
    party->AddComponent<vd::RectTransform>()->sizeDelta = {200, 180};
    party->transform().SetAnchors(UiFactory::kTop, UiFactory::kTop);
    // Pressing the medal counter opens the Rescue Party window (MedalTotal's own press).
    ButtonCustom* medals = Button(party->transform(), "MedalTotal", kCounterAt, kCounterSize, "CounterBg", "", {});
    Panel(medals->transform(), "Icon", {-50, 1}, {46, 46}, "IconMedal");
    medals->gameObject().AddComponent<MedalTotal>()->textMedalTotal =
        EventUi::Number(medals->transform(), "Value", {16, 1}, {96, 44}, 28);
    ButtonCustom* button = Button(party->transform(), "BtnRescueParty", {-222, 296}, {84, 84}, "ButtonRound", "", [] {
        Data::Set(keys::FirstOpenRescuePartyInGame, false);
        EventController::MedalTotalChanged.Raise();
        OpenRescueParty(false);
    });
    Panel(button->transform(), "Icon", {0, 0}, {62, 62}, "IconRescueParty");
    WithBadge(button->transform(), {32, 32}, [] { return HasNotiRescueParty(false); });
    party->SetActive(IsRescuePartyLive());
    return party;
}

}  // namespace EventButtons
