#include "meta/SkinPopup.h"

#include <string>

#include "ads/BaseAdsManager.h"
#include "data/Data.h"
#include "data/EventController.h"
#include "meta/CurrentSkin.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "ui/NotificationPopup.h"
#include "ui/PopupController.h"

namespace {
// Accepts null, so an item built without some of its buttons or marks still works.
void SetOn(vd::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}
}  // namespace

// ---------------------------------------------------------------- SkinItem

void SkinItem::Init(const SkinData* skin, SkinPopup* popup) {
    skinData = skin;
    skinPopup = popup;
    if (nameText && skin) nameText->text = skin->Name;
}

// Needs the skin from Init; without it the figure's subject gets no update.
void SkinItem::Start() {
    if (figureSubject && skinData) figureSubject->Next(*skinData);
}

void SkinItem::HideAll() {
    for (vd::GameObject* o :
         {buttonBuy, buttonDisableBuy, buttonAds, buttonDailyReward, buttonFacebook, buttonAchievement, buttonGiftcode,
          buttonRescueParty, buttonTG, buttonTGLuckySpin, usedLabel, dockActive, fx})
        SetOn(o, false);
}

// Rebuilds the item from stored state: every button and mark goes off, then at most one offer
// button comes on. Without a popup the skin is treated as a hero's.
void SkinItem::Reset() {
    if (!skinData) return;
    const EUnitType type = skinPopup ? skinPopup->eUnitType : EUnitType::Hero;
    CurrentSkin::Dress(nullptr, figure, skinData->SkinName, type);
    if (cost) cost->text = std::to_string(skinData->Coin);
    if (costDisable) costDisable->text = std::to_string(skinData->Coin);
    HideAll();
    // Kept in shown_ so that CheckCurrent can tell whether a button has to be withdrawn.
    shown_ = Wardrobe::OfferFor(*skinData);
    switch (shown_) {
        case SkinOffer::Buy: SetOn(buttonBuy, true); break;
        case SkinOffer::DisabledBuy: SetOn(buttonDisableBuy, true); break;
        case SkinOffer::Ads: SetOn(buttonAds, true); break;
        case SkinOffer::DailyReward: SetOn(buttonDailyReward, true); break;
        case SkinOffer::Achievement: SetOn(buttonAchievement, true); break;
        case SkinOffer::RescueParty: SetOn(buttonRescueParty, true); break;
        case SkinOffer::TGLuckySpin: SetOn(buttonTGLuckySpin, true); break;
        case SkinOffer::TG: SetOn(buttonTG, true); break;
        case SkinOffer::None: break;
    }
    // Must come last, because being worn overrides the offer chosen above.
    CheckCurrent();
}

// Leaves an item that isn't worn untouched, so it relies on Reset having cleared the old marks.
void SkinItem::CheckCurrent() {
    if (!skinData) return;
    const EUnitType type = skinPopup ? skinPopup->eUnitType : EUnitType::Hero;
    if (!Wardrobe::IsWorn(*skinData, type)) return;
    // The worn skin needs no way to get it (a stored skin the owned flags lost still shows as worn).
    if (shown_ != SkinOffer::None) {
        HideAll();
        shown_ = SkinOffer::None;
    }
    SetActiveDock(true);
    SetActiveUsedLabel(true);
    SetActiveFX(false);
}

void SkinItem::SetSkin() {
    if (skinData) Wardrobe::Wear(*skinData, skinPopup ? skinPopup->eUnitType : EUnitType::Hero);
}

// Wears an owned skin; a locked one is only previewed on the popup's large figure, and the stored
// choice stays as it was.
void SkinItem::OnClick() {
    if (!skinData) return;
    if (skinData->IsUnlocked()) {
        SetSkin();
        // Clears the label on all items first; in the opposite order this item would lose its own
        // label too.
        if (skinPopup) skinPopup->ResetUsedLabel();
        SetActiveUsedLabel(true);
    }
    if (skinPopup) {
        skinPopup->ChangeCharacterSkin(*skinData);
        skinPopup->ResetDock();
        skinPopup->ResetFx();
    }
    // Follows ResetDock for the same reason: the frame marks the item last clicked, worn or not.
    SetActiveDock(true);
}

void SkinItem::RefreshPrice() {
    if (!skinData || (shown_ != SkinOffer::Buy && shown_ != SkinOffer::DisabledBuy)) return;
    const SkinOffer now = Wardrobe::OfferFor(*skinData);
    if (now != SkinOffer::Buy && now != SkinOffer::DisabledBuy) return;
    shown_ = now;
    SetOn(buttonBuy, now == SkinOffer::Buy);
    SetOn(buttonDisableBuy, now == SkinOffer::DisabledBuy);
}

void SkinItem::OnClickButtonDisabledBuy() {
    if (PopupController* pc = PopupController::Instance())
        pc->Show<NotificationPopup>(std::string("Notice_txtNotEnoughCoins"), ShowAction::DoNothing);
}

void SkinItem::OnClickButtonBuy() {
    // The button is shown only while the coins suffice; a stale press after they ran short pays nothing.
    if (!skinData || skinData->IsUnlocked() || Data::Get(keys::CoinTotal) < skinData->Coin) {
        RefreshPrice();
        return OnClickButtonDisabledBuy();
    }
    Data::Set(keys::CoinTotal, Data::Get(keys::CoinTotal) - skinData->Coin);
    Done();
}

void SkinItem::OnClickButtonAds() {
    if (!skinData || !BaseAdsManager::Instance()) return;
    // The callback holds a bare pointer to this item, so the rows must not be rebuilt while a
    // video is pending.
    BaseAdsManager::Instance()->ShowRewardAds(BaseAdsManager::RewardType::GetSkin, [this] { Done(); });
}

// Shared end of a purchase and a granted video. The skin is stored as worn and owned before the
// popup's Reset, which reads both to choose buttons and marks.
void SkinItem::Done() {
    if (!skinData) return;
    SetSkin();
    skinData->SetIsUnlocked(true);
    if (skinPopup) {
        skinPopup->Reset();
        // Runs after Reset so that the large figure also plays its win animation.
        skinPopup->ChangeCharacterSkin(*skinData);
    }
    SetActiveUsedLabel(true);
}

void SkinItem::SetActiveDock(bool on) { SetOn(dockActive, on); }
void SkinItem::SetActiveUsedLabel(bool on) { SetOn(usedLabel, on); }

void SkinItem::OnClickButtonDailyReward() { SkinPopup::OpenSourcePopup("DailyRewardPopup"); }
void SkinItem::OnClickButtonAchievement() { SkinPopup::OpenSourcePopup("AchievementDailyQuestPopup"); }
void SkinItem::OnClickButtonGiftcode() { SkinPopup::OpenSourcePopup("GiftcodePopup"); }
void SkinItem::OnClickButtonRescurParty() { SkinPopup::OpenSourcePopup("RescuePartyPopup"); }
void SkinItem::OnClickButtonTG() { SkinPopup::OpenSourcePopup("DailyRewardPopupEvent"); }
void SkinItem::OnClickButtonTGLuckySpin() { SkinPopup::OpenSourcePopup("TGLuckySpinPopup"); }

// ----------------------------------------------------------------- SkinRow

void SkinRow::Init(const SkinResources& skins, int& index, SkinPopup* popup) {
    // Destroys the old items first, so a repeated Init replaces them instead of adding duplicates.
    for (SkinItem* item : skinItems) vd::GameObject::Destroy(&item->gameObject());
    skinItems.clear();
    // index is shared with the caller and moves on by one per item made. With maxItem 3 and seven
    // skins, successive rows take entries 0 to 2, 3 to 5, and 6 alone.
    for (int column = 0; column < maxItem && index < static_cast<int>(skins.SkinDatas.size()); ++column) {
        SkinItem* item = skinItem ? skinItem(transform(), column) : nullptr;
        if (!item) break;
        item->Init(&skins.SkinDatas[static_cast<size_t>(index)], popup);
        skinItems.push_back(item);
        ++index;
    }
}

void SkinRow::Reset(const SkinData*) {
    for (SkinItem* item : skinItems) item->Reset();
}
void SkinRow::ResetDock() {
    for (SkinItem* item : skinItems) item->SetActiveDock(false);
}
void SkinRow::ResetUsedLabel() {
    for (SkinItem* item : skinItems) item->SetActiveUsedLabel(false);
}
void SkinRow::ResetFx() {
    for (SkinItem* item : skinItems) item->SetActiveFX(false);
}

// --------------------------------------------------------------- SkinPopup

bool SkinPopup::OpenSourcePopup(const std::string& popupName) {
    // An unknown name and a name registered with an empty function are treated alike: a log line
    // and false.
    auto it = OpenSource.find(popupName);
    if (it == OpenSource.end() || !it->second) {
        vd::Log::Info("Cannot find that popup! (" + popupName + ")");
        return false;
    }
    it->second();
    return true;
}

void SkinPopup::Awake() {
    skinResources = Wardrobe::Catalogue(eUnitType);
    Listen(EventController::SkinPopupReseted, [this] { Reset(); });
    // Coins spent or won while the window is open change which prices are within reach.
    Listen(EventController::CoinTotalChanged, [this] {
        for (SkinItem* item : Items()) item->RefreshPrice();
    });
    if (!subjectSkinChange && character) subjectSkinChange = character->gameObject().GetComponent<SubjectSkinChange>();
}

void SkinPopup::AfterInstantiate() {
    if (!skinResources) skinResources = Wardrobe::Catalogue(eUnitType);
    for (SkinRow* row : skinRows) vd::GameObject::Destroy(&row->gameObject());
    skinRows.clear();
    if (!skinResources || !content || !skinRow) return;
    int index = 0;
    while (index < static_cast<int>(skinResources->SkinDatas.size())) {
        SkinRow* row = skinRow(*content, static_cast<int>(skinRows.size()));
        if (!row) break;
        const int before = index;
        row->Init(*skinResources, index, this);
        skinRows.push_back(row);
        // The row is already in skinRows here, so the next rebuild destroys it as well.
        if (index == before) break;  // a row that takes no entry would loop forever
    }
}

void SkinPopup::BeforeShow() {
    Reset();
    // Open on the page of the worn skin.
    const std::vector<SkinItem*> items = Items();
    int page = 0;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i]->skinData && Wardrobe::IsWorn(*items[i]->skinData, eUnitType)) {
            // Counts three items to a row, so rows must hold three for the page to match. With two
            // rows per page, item 7 gives 7 / 6, page 1. If no skin is worn, page 0 opens.
            page = static_cast<int>(i) / (3 * rowsPerPage);
            break;
        }
    ShowPage(page);
}

void SkinPopup::Reset() {
    if (skinResources) {
        const std::string worn =
            eUnitType == EUnitType::Princess ? Data::Get(keys::CurrentSkinPrincess) : Data::Get(keys::CurrentSkinHero);
        CurrentSkin::Dress(nullptr, character, worn, eUnitType);
        const SkinData* shown = nullptr;
        // The hero is looked up by id first and by skin name only if that fails; the princess goes
        // by name alone. If neither matches, the displayed name stays unchanged.
        if (eUnitType == EUnitType::Hero) shown = skinResources->GetSkinDataById(Data::Get(keys::CurrentSkinHeroId));
        if (!shown)
            for (const SkinData& s : skinResources->SkinDatas)
                if (s.SkinName == worn) {
                    shown = &s;
                    break;
                }
        if (shown) {
            if (subjectSkinChange) subjectSkinChange->Next(*shown);
            if (characterName) characterName->text = shown->Name;
        }
    }
    // Each item picks its offer again here, which is why every change of coins or ownership ends
    // in a Reset.
    for (SkinRow* row : skinRows) row->Reset();
}

void SkinPopup::OnClickAdsButton() {
    // The coins come with the granted video only: a refused or failed video pays nothing.
    if (!BaseAdsManager::Instance()) return;
    BaseAdsManager::Instance()->ShowRewardAds(BaseAdsManager::RewardType::GetMoney, [this] {
        // The total is read when the reward arrives, so coins spent or earned during the video are
        // kept.
        Data::Set(keys::CoinTotal, Data::Get(keys::CoinTotal) + kFreeCoins);
        Reset();
    });
}

// Changes only what is displayed; storing the choice is left to SkinItem::SetSkin, so locked skins
// can be previewed.
void SkinPopup::ChangeCharacterSkin(const SkinData& skin) {
    if (subjectSkinChange) subjectSkinChange->Next(skin);
    CurrentSkin::Dress(nullptr, character, skin.SkinName, eUnitType);
    if (characterName) characterName->text = skin.Name;
    if (character) character->Play("Win", false, 0.8f);
}

void SkinPopup::ResetDock() {
    for (SkinRow* row : skinRows) row->ResetDock();
}
void SkinPopup::ResetUsedLabel() {
    for (SkinRow* row : skinRows) row->ResetUsedLabel();
}
void SkinPopup::ResetFx() {
    for (SkinRow* row : skinRows) row->ResetFx();
}

void SkinPopup::ShowPrincessPopup() {
    if (controller) controller->Show<SkinPrincessPopup>({}, ShowAction::DoNothing);
}

int SkinPopup::PageCount() const {
    const int rows = static_cast<int>(skinRows.size());
    // Rounds up: five rows at two per page give (5 + 1) / 2 = 3 pages. No rows still count as one
    // page, so the label reads 1 / 1.
    return rows == 0 ? 1 : (rows + rowsPerPage - 1) / rowsPerPage;
}

void SkinPopup::ShowPage(int page) {
    // Stepping past the last page returns to the first; a negative page also lands on the first,
    // not the last.
    if (page < 0 || page >= PageCount()) page = 0;
    page_ = page;
    for (size_t i = 0; i < skinRows.size(); ++i)
        skinRows[i]->gameObject().SetActive(static_cast<int>(i) / rowsPerPage == page_);
    if (pageText) pageText->text = std::to_string(page_ + 1) + " / " + std::to_string(PageCount());
}

// Lists items row by row in catalogue order, which lets BeforeShow turn a position into a page.
std::vector<SkinItem*> SkinPopup::Items() const {
    std::vector<SkinItem*> out;
    for (SkinRow* row : skinRows)
        for (SkinItem* item : row->skinItems) out.push_back(item);
    return out;
}
