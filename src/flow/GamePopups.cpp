/*
 * Fills the popup catalogue that LevelPopupSet::Install reads right after calling this. The flag
 * is set before the first registration, so even a nested call returns at once and adds no window
 * twice.
 */
#include "flow/GamePopups.h"

#include "daily/DailyPopups.h"
#include "events/EventsPopups.h"
#include "meta/MetaPopups.h"
#include "online/OnlinePopups.h"
#include "online/SettingsPopups.h"
#include "ui/CoomingSoonPopup.h"
#include "ui/NotificationPopup.h"
#include "ui/PopupCatalog.h"

void RegisterGamePopups() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterDailyPopups();
    RegisterOnlinePopups();
    RegisterEventsPopups();
    RegisterMetaPopups();
    // The coming-soon notice and the plain message notice.
    PopupCatalog::Add(CoomingSoonPopup::Make);
    PopupCatalog::Add(NotificationPopup::Make);
    RegisterSettingsPopups();
}
