#include "daily/GiftPopup.h"

#include "ads/BaseAdsManager.h"
#include "ads/ButtonAd.h"
#include "daily/DailyLayout.h"
#include "daily/SkinGrant.h"
#include "data/Data.h"
#include "data/SkinResources.h"
#include "ui/UiFactory.h"

Popup* GiftPopup::Create(vd::Transform& parent) {
    DailyLayout::Frame f = DailyLayout::MakeFrame(parent, "GiftPopup", {460, 560}, "Gift_txtTitle");
    auto* popup = f.root->AddComponent<GiftPopup>();
    DailyLayout::Attach(*popup, f);
    vd::Transform& c = *f.container;
    popup->showcase = DailyLayout::SkinShowcase(c);
    popup->claimButton = &ButtonAd::VideoButton(c, "Claim", {0, -200}, {320, 96}, "Gift_txtClaim", [popup] {
                              popup->OnClickClaim();
                          })->gameObject();
    return popup;
}

vd::Signal<>& GiftPopup::SkinClaimed() {
    static vd::Signal<> signal;
    return signal;
}

void GiftPopup::BeforeShow() {
    // The cast gives null when the data is empty or of another type; the claim button then does
    // nothing.
    const SkinData* const* offered = std::any_cast<const SkinData*>(&data);
    gift = offered ? *offered : nullptr;
    showcase.Show(gift);
}

void GiftPopup::OnClickClaim() {
    if (!gift || !BaseAdsManager::Instance()) return;
    BaseAdsManager::Instance()->ShowRewardAds(BaseAdsManager::RewardType::GetSkin, [this] {
        const SkinData* skin = gift;
        if (!skin) return;
        gift = nullptr;  // one gift, one skin
        Close();
        SkinGrant::GiveWornWithNotice(*skin);
        SkinClaimed().Raise();
    });
}
