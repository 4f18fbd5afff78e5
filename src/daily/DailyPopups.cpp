#include "daily/DailyPopups.h"

#include "daily/DailyRewardPopup.h"
#include "daily/LuckySpinPopup.h"
#include "ui/PopupCatalog.h"

void RegisterDailyPopups() {
    PopupCatalog::Add(DailyRewardPopup::Create);
    PopupCatalog::Add(LuckySpinPopup::Create);
}
