// The skins screens: every skin of one character as a grid of entries, three
// to a row, under a large preview of the character. Each entry shows its skin
// on its own animated figure and either the worn marks or the one way to get
// it (price, video, or a button to the feature that grants it). Pressing an
// entry previews it, and wears it when owned. SkinPopup serves the hero;
// SkinPrincessPopup is the same screen for the princess. The grid has more
// rows than the screen holds, so it is shown a page of rows at a time.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/SkinResources.h"
#include "level/LevelTypes.h"
#include "meta/SubjectSkinChange.h"
#include "meta/Wardrobe.h"
#include "platform/ActorLook.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "ui/Popup.h"

class SkinPopup;

// One entry of the grid.
class SkinItem : public vd::Component {
public:
    vd::ActorLook* figure = nullptr;
    SubjectSkinChange* figureSubject = nullptr;
    vd::GameObject *buttonBuy = nullptr, *buttonDisableBuy = nullptr, *buttonAds = nullptr,
                   *buttonDailyReward = nullptr, *buttonFacebook = nullptr, *buttonAchievement = nullptr,
                   *buttonGiftcode = nullptr, *buttonRescueParty = nullptr, *buttonTG = nullptr,
                   *buttonTGLuckySpin = nullptr;
    vd::Text* cost = nullptr;
    vd::Text* costDisable = nullptr;
    vd::Text* nameText = nullptr;
    vd::GameObject* dockActive = nullptr;  // selection frame
    vd::GameObject* usedLabel = nullptr;   // "worn"
    vd::GameObject* fx = nullptr;          // never shown
    const SkinData* skinData = nullptr;
    SkinPopup* skinPopup = nullptr;

    void Init(const SkinData* skin, SkinPopup* popup);
    void Reset();
    void HideAll();
    void CheckCurrent();
    void OnClick();
    void OnClickButtonBuy();
    // The grey price: says the coins do not reach it.
    void OnClickButtonDisabledBuy();
    // Shows the green or the grey price as the coins now allow (when a price is the offer).
    void RefreshPrice();
    void OnClickButtonAds();
    void Done();
    void SetSkin();
    void SetActiveDock(bool on);
    void SetActiveUsedLabel(bool on);
    void SetActiveFX(bool) {
        if (fx) fx->SetActive(false);
    }
    void OnClickButtonDailyReward();
    void OnClickButtonAchievement();
    void OnClickButtonGiftcode();
    void OnClickButtonRescurParty();
    void OnClickButtonTG();
    void OnClickButtonTGLuckySpin();
    void OnClickFacebookButton() {}
    // The control shown now (for tests and the screen's own checks).
    SkinOffer Shown() const { return shown_; }

protected:
    void Start() override;

private:
    SkinOffer shown_ = SkinOffer::None;
};

// One row of up to maxItem entries.
class SkinRow : public vd::Component {
public:
    int maxItem = 3;
    std::vector<SkinItem*> skinItems;
    // Builds one entry under the row (set by the screen's builder).
    std::function<SkinItem*(vd::Transform& row, int column)> skinItem;

    // Adds entries for skins [index] onward, advancing index, up to maxItem.
    void Init(const SkinResources& skins, int& index, SkinPopup* popup);
    void Reset(const SkinData* = nullptr);
    void ResetDock();
    void ResetUsedLabel();
    void ResetFx();
};

class SkinPopup : public Popup {
public:
    EUnitType eUnitType = EUnitType::Hero;
    vd::Transform* content = nullptr;
    std::function<SkinRow*(vd::Transform& content, int row)> skinRow;
    vd::ActorLook* character = nullptr;  // the preview
    SubjectSkinChange* subjectSkinChange = nullptr;
    vd::Text* characterName = nullptr;  // the previewed skin's name
    vd::Text* pageText = nullptr;
    const SkinResources* skinResources = nullptr;
    std::vector<SkinRow*> skinRows;
    int rowsPerPage = 3;

    // What the event buttons open, by popup name ("DailyRewardPopup", "AchievementDailyQuestPopup",
    // "GiftcodePopup", "RescuePartyPopup", "DailyRewardPopupEvent", "TGLuckySpinPopup"): the part
    // that owns each of those windows puts its opener here when it registers its popups.
    static inline std::map<std::string, std::function<void()>> OpenSource;
    // Runs the opener of `popupName`; false (and a log line) when no part has given one.
    static bool OpenSourcePopup(const std::string& popupName);
    static constexpr int kFreeCoins = 500;

    void AfterInstantiate() override;
    void BeforeShow() override;
    void Reset();
    // The screen's free-coins video: pays 500 once the video is granted.
    void OnClickAdsButton();
    void ChangeCharacterSkin(const SkinData& skin);
    void ResetDock();
    void ResetUsedLabel();
    void ResetFx();
    void ShowPrincessPopup();
    // Paging through the rows.
    int Page() const { return page_; }
    int PageCount() const;
    void ShowPage(int page);
    void NextPage() { ShowPage(page_ + 1 < PageCount() ? page_ + 1 : 0); }
    void PreviousPage() { ShowPage(page_ > 0 ? page_ - 1 : PageCount() - 1); }
    // Every entry of the grid, in catalogue order.
    std::vector<SkinItem*> Items() const;

protected:
    void Awake() override;

private:
    int page_ = 0;
};

class SkinPrincessPopup : public SkinPopup {
public:
    SkinPrincessPopup() { eUnitType = ::EUnitType::Princess; }
};
