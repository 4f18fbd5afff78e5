#include "online/SettingsPopups.h"

#include "online/DebugPopup.h"
#include "online/FacebookPopup.h"
#include "online/NewUpdatePopup.h"
#include "online/PopupSelectLanguage.h"
#include "online/RatingPopup.h"
#include "online/SettingPopup.h"
#include "ui/PopupCatalog.h"

void RegisterSettingsPopups() {
    PopupCatalog::Add(SettingPopup::Make);
    PopupCatalog::Add(PopupSelectLanguage::Make);
    PopupCatalog::Add(FacebookPopup::Make);
    PopupCatalog::Add(NewUpdatePopup::Make);
    PopupCatalog::Add(RatingPopup::Make);
    PopupCatalog::Add(DebugPopup::Make);
}
