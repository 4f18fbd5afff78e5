/*
 * Hands the Build function of each event window to the popup catalogue. A new event window needs
 * its own line here to be registered with the others.
 */
#include "events/EventsPopups.h"

#include "events/DailyRewardPopupEvent.h"
#include "events/RescuePartyPopup.h"
#include "events/TGLuckySpinPopup.h"
#include "events/TGPopup.h"
#include "ui/PopupCatalog.h"

void RegisterEventsPopups() {
    PopupCatalog::Add(TGPopup::Build);
    PopupCatalog::Add(TGReceiveSkinPopup::Build);
    PopupCatalog::Add(DailyRewardPopupEvent::Build);
    PopupCatalog::Add(RescuePartyPopup::Build);
    PopupCatalog::Add(RescuePartyReceiveSkinPopup::Build);
    PopupCatalog::Add(TGLuckySpinPopup::Build);
    PopupCatalog::Add(TGLuckySpinGiftPopup::Build);
}
