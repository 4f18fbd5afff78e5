/*
 * Fills the collect-reward items from the catalogue and keeps their controls in step with the
 * turkey total and the claims. InitData gives each item its entry, its state from GetStateItem and
 * the static Claim as its action; a tap runs Claim, marks the item claimed and raises
 * DailyEventClaim. After that first fill, OnEnable only refreshes the states. A target of -1 marks
 * the top-100 reward, which the ranking check decides instead of the turkey total.
 */
#include "events/PopupEventNoel.h"

#include <algorithm>

#include "data/Data.h"
#include "data/EventController.h"
#include "data/ResourcesController.h"
#include "events/EventRankings.h"
#include "events/EventSeasons.h"
#include "events/EventSkins.h"
#include "events/TGDatas.h"
#include "platform/LocalizationLabel.h"

void ItemEventNoel::InitItemEventNoel(StateClaimDailyEvent state, const ItemConfigCollectEvent& configEvent,
                                      std::function<void(const ItemConfigCollectEvent&)> clickcb) {
    cfg = configEvent;
    click_ = std::move(clickcb);
    const SkinData* skin = EventSkins::At(cfg.SkinId, cfg.isSkinPrincess);
    if (hero) {
        hero->sprite = EventUi::FigureSprite(skin, cfg.isSkinPrincess);
        hero->gameObject().SetActive(!hero->sprite.empty());
    }
    if (nameText) {
        auto* l = nameText->gameObject().GetComponent<vd::LocalizationLabel>();
        if (!l) l = nameText->gameObject().AddComponent<vd::LocalizationLabel>();
        // A missing skin is tested first, so a top-100 reward without a skin also reads as
        // unavailable.
        l->SetTerm(!skin                    ? "Event_txtUnavailable"
                   : cfg.NumCandyXmas == -1 ? "Event_txtTop100Skin"
                                            : "Event_txtSkinName");
        l->SetParameter("VALUE", skin ? skin->Name : "");
        l->Refresh();
    }
    setSock(cfg.NumCandyXmas);
    if (!skin) {  // nothing to give: shown, never claimable
        _stateClaim = StateClaimDailyEvent::WAITING_CLAIM;
        controls.Show(false, true, false, controls.lock != nullptr);
        return;
    }
    SetStateItem(state);
    // Turkey rewards are finished here. GetStateItem answers WAITING_CLAIM for a target of -1 even
    // after a claim, so the top-100 reward looks up its claim itself.
    if (cfg.NumCandyXmas != -1) return;
    const auto claimed = TGDatas::ClaimedItems();
    if (std::find(claimed.begin(), claimed.end(), cfg.Id) != claimed.end()) {
        SetStateItem(StateClaimDailyEvent::CLAIMED);
        return;
    }
    // Stays greyed unless the ranking check below runs its callback. That callback holds this
    // item, so the item must still exist when the answer comes.
    controls.Show(false, true, false, controls.lock != nullptr);
    if (TGDatas::IsAfter5Days())
        EventRankings::CheckTop100Thanksgiving([this] {
            _stateClaim = StateClaimDailyEvent::CAN_CLAIM;
            controls.Show(true, false, false, false);
        });
}

// Changes the stored state and the visible controls together; CanClaim reads the claim button, so
// the two have to agree.
void ItemEventNoel::SetStateItem(StateClaimDailyEvent state) {
    _stateClaim = state;
    switch (state) {
        case StateClaimDailyEvent::CAN_CLAIM: controls.Show(true, false, false, false); break;
        case StateClaimDailyEvent::WAITING_CLAIM: controls.Show(false, true, false, controls.lock != nullptr); break;
        case StateClaimDailyEvent::CLAIMED: controls.Show(false, false, true, false); break;
    }
}

// A count of zero or less hides the icon and the number, which keeps the top-100 marker -1 off the
// screen.
void ItemEventNoel::setSock(int count) {
    if (sockIcon) sockIcon->SetActive(count > 0);
    if (!textSock) return;
    textSock->gameObject().SetActive(count > 0);
    textSock->text = std::to_string(count);
}

void ItemEventNoel::OnClickClaim() {
    // Once the item is marked claimed its button is inactive, so a second tap stops here.
    if (!CanClaim()) return;
    if (click_) click_(cfg);
    SetStateItem(StateClaimDailyEvent::CLAIMED);
    // Raised last, so listeners find the claim stored and the item already updated.
    EventController::DailyEventClaim.Raise();
}

// The target itself is enough: with a target of 50, a shown total of 49 waits and 50 can be
// claimed. Beyond that, the reward counts as claimed if either the saved list or the season's log
// has it, so a list that lost the id does not offer it again.
StateClaimDailyEvent PopupEventNoel::GetStateItem(int sockXMmas, const std::string& idItem) {
    if (sockXMmas == -1 || Data::Get(keys::TotalTurkeyText) < sockXMmas) return StateClaimDailyEvent::WAITING_CLAIM;
    const auto claimed = TGDatas::ClaimedItems();
    if (std::find(claimed.begin(), claimed.end(), idItem) != claimed.end() ||
        EventSeasons::IsClaimed(EventKind::Thanksgiving, "collect/" + idItem))
        return StateClaimDailyEvent::CLAIMED;
    return StateClaimDailyEvent::CAN_CLAIM;
}

void PopupEventNoel::Claim(const ItemConfigCollectEvent& entry) {
    // The season's log decides first; if it already holds this claim, no skin is given and nothing
    // worn changes.
    if (!EventSeasons::Claim(EventKind::Thanksgiving, "collect/" + entry.Id)) return;
    auto claimed = TGDatas::ClaimedItems();
    // The id may already be in the list although the log lacked it, so it is added only when
    // absent.
    if (std::find(claimed.begin(), claimed.end(), entry.Id) == claimed.end()) claimed.push_back(entry.Id);
    TGDatas::SetClaimedItems(claimed);
    const SkinData* skin = EventSkins::At(entry.SkinId, entry.isSkinPrincess);
    if (!skin) return;
    skin->SetIsUnlocked(true);
    if (entry.isSkinPrincess) {
        Data::Set(keys::CurrentSkinPrincess, skin->SkinName);
    } else {
        // The worn hero skin is kept under two keys, id and name, which must be set together to
        // name the same skin.
        Data::Set(keys::CurrentSkinHeroId, skin->Id);
        Data::Set(keys::CurrentSkinHero, skin->SkinName);
    }
}

void PopupEventNoel::InitData() {
    const DailyRewardEventResources* cat = ResourcesController::DailyEventReward;
    if (!cat) return;
    // Rewards and items are paired by position: with 3 rewards and 5 items the last two items are
    // hidden below, and rewards beyond the number of items are not shown.
    for (size_t i = 0; i < cat->EventCollectRewards.size() && i < ListItem.size(); ++i) {
        const auto& e = cat->EventCollectRewards[i];
        ListItem[i]->gameObject().SetActive(true);
        ListItem[i]->InitItemEventNoel(GetStateItem(e.NumCandyXmas, e.Id), e, &PopupEventNoel::Claim);
    }
    for (size_t i = cat->EventCollectRewards.size(); i < ListItem.size(); ++i)
        ListItem[i]->gameObject().SetActive(false);
    isInitData = true;
    CheckNoti();
}

void PopupEventNoel::OnEnable() {
    // The panel can be enabled before Start has filled the items, when their entries are still
    // blank, so states are refreshed only after InitData.
    if (isInitData) updateState();
    CheckNoti();
}

// Skips the top-100 reward, since GetStateItem would set it back to waiting and take away a claim
// button the ranking check had granted. Items without a skin are skipped too, so they stay
// unavailable however many turkeys there are.
void PopupEventNoel::updateState() {
    for (ItemEventNoel* item : ListItem)
        if (item->gameObject().activeSelf() && item->cfg.NumCandyXmas != -1 &&
            EventSkins::At(item->cfg.SkinId, item->cfg.isSkinPrincess))
            item->SetStateItem(GetStateItem(item->cfg.NumCandyXmas, item->cfg.Id));
}

void PopupEventNoel::ShowTGRankPopup() {
    // Stored before CheckNoti, which reads this flag to put the badge out.
    Data::Set(keys::ClickedTop100Button, true);
    CheckNoti();
    EventRankings::OpenThanksgiving();
}

void PopupEventNoel::CheckNoti() {
    if (noti) noti->SetActive(!Data::Get(keys::ClickedTop100Button));
}
