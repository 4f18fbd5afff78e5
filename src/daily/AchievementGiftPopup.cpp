/*
 * Hands over the skin of one ladder step as soon as the popup is shown; the button only decides
 * whether the hero also wears it. Closing the popup another way therefore doesn't lose the gift.
 */
#include "daily/AchievementGiftPopup.h"

#include "daily/DailyLayout.h"
#include "daily/SkinGrant.h"
#include "data/ResourcesController.h"
#include "ui/UiFactory.h"

Popup* AchievementGiftPopup::Create(vd::Transform& parent) {
    DailyLayout::Frame f =
        DailyLayout::MakeFrame(parent, "AchievementGiftPopup", {460, 560}, "AchievementGift_txtTitle");
    auto* popup = f.root->AddComponent<AchievementGiftPopup>();
    DailyLayout::Attach(*popup, f);
    vd::Transform& c = *f.container;
    popup->showcase = DailyLayout::SkinShowcase(c);
    popup->claimButton =
        &UiFactory::Button(c, "Claim", {0, -200}, {300, 96}, "ButtonGreen", "AchievementGift_txtWear", [popup] {
             popup->OnClickClaim();
         })->gameObject();
    return popup;
}

void AchievementGiftPopup::BeforeShow() {
    skin = nullptr;
    // Asking for the type first keeps any_cast from throwing on other data. -1 then fails every
    // range check below, so nothing is marked or given.
    const int index = data.has_value() && data.type() == typeid(int) ? std::any_cast<int>(data) : -1;
    AchievementResources* res = ResourcesController::Achievement;
    const auto skins =
        ResourcesController::Hero ? ResourcesController::Hero->SkinAchievements() : std::vector<const SkinData*>{};
    // Step and skin share the index: 2 means the third of each. Each list is checked against its
    // own length.
    if (index >= 0 && static_cast<size_t>(index) < skins.size()) skin = skins[static_cast<size_t>(index)];
    showcase.Show(skin);
    if (res && index >= 0 && static_cast<size_t>(index) < res->AchievementTargetDatas.size())
        res->AchievementTargetDatas[static_cast<size_t>(index)].SetIsClaimed(true);
    if (skin) SkinGrant::Give(*skin, false);
}

void AchievementGiftPopup::OnClickClaim() {
    if (skin) SkinGrant::Wear(*skin);
    Close();
}
