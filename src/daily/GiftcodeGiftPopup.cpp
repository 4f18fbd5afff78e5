#include "daily/GiftcodeGiftPopup.h"

#include <any>

#include "daily/SkinGrant.h"
#include "data/ResourcesController.h"
#include "ui/UiFactory.h"

Popup* GiftcodeGiftPopup::Create(vd::Transform& parent) {
    DailyLayout::Frame f = DailyLayout::MakeFrame(parent, "GiftcodeGiftPopup", {460, 560}, "Gift_txtTitle");
    auto* popup = f.root->AddComponent<GiftcodeGiftPopup>();
    DailyLayout::Attach(*popup, f);
    popup->showcase = DailyLayout::SkinShowcase(*f.container);
    popup->claimButton = &UiFactory::Button(*f.container, "Claim", {0, -200}, {300, 96}, "ButtonGreen",
                                            "AchievementGift_txtWear", [popup] { popup->OnClickClaimButton(); })
                              ->gameObject();
    return popup;
}

void GiftcodeGiftPopup::BeforeShow() {
    // The skin whose code was typed; without one, the catalogue's first gift-code skin.
    const SkinData* const* typed = std::any_cast<const SkinData*>(&data);
    skinData = typed && *typed             ? *typed
               : ResourcesController::Hero ? ResourcesController::Hero->SkinGiftcode()
                                           : nullptr;
    showcase.Show(skinData);
}

void GiftcodeGiftPopup::OnClickClaimButton() {
    const SkinData* skin = skinData;
    Close();
    if (skin) SkinGrant::GiveWornWithNotice(*skin);
}
