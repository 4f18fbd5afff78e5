#include "events/EventsPopups.h"

#include "events/DailyRewardPopupEvent.h"
#include "events/RescuePartyPopup.h"
#include "events/TGLuckySpinPopup.h"
#include "events/TGPopup.h"
#include "meta/SkinPopup.h"
#include "ui/PopupCatalog.h"
#include "ui/PopupController.h"

void RegisterEventsPopups() {
    // A lucky-spin skin's entry in the skins screen opens the Thanksgiving wheel over it.
    auto& wheel = SkinPopup::OpenSource["TGLuckySpinPopup"];
    if (!wheel)
        wheel = [] {
            if (PopupController* pc = PopupController::Instance()) pc->Show<TGLuckySpinPopup>({}, ShowAction::DoNothing);
        };
    PopupCatalog::Add(TGPopup::Build);
    PopupCatalog::Add(TGReceiveSkinPopup::Build);
    PopupCatalog::Add(DailyRewardPopupEvent::Build);
    PopupCatalog::Add(RescuePartyPopup::Build);
    PopupCatalog::Add(RescuePartyReceiveSkinPopup::Build);
    PopupCatalog::Add(TGLuckySpinPopup::Build);
    PopupCatalog::Add(TGLuckySpinGiftPopup::Build);
}
