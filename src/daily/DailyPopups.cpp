#include "daily/DailyPopups.h"

#include "daily/LuckySpinPopup.h"
#include "ui/PopupCatalog.h"

void RegisterDailyPopups() {
    PopupCatalog::Add(LuckySpinPopup::Create);
}
