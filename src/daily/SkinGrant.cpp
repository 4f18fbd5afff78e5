#include "daily/SkinGrant.h"

#include "data/Data.h"
#include "data/EventController.h"
#include "data/SkinResources.h"
#include "platform/Localization.h"
#include "ui/NotificationPopup.h"
#include "ui/PopupController.h"

void SkinGrant::Give(const SkinData& skin, bool wear, bool announce) {
    if (wear) Wear(skin);
    skin.SetIsUnlocked(true);
    if (announce) EventController::SkinPopupReseted.Raise();
}

void SkinGrant::GiveWornWithNotice(const SkinData& skin) {
    Give(skin, true);
    if (PopupController* pc = PopupController::Instance())
        pc->Show<NotificationPopup>(vd::Localization::GetTerm("Gift_txtNowWearing", {{"VALUE", skin.Name}}),
                                    ShowAction::DoNothing);
}

void SkinGrant::Wear(const SkinData& skin) {
    Data::Set(keys::CurrentSkinHeroId, skin.Id);
    Data::Set(keys::CurrentSkinHero, skin.SkinName);
}
