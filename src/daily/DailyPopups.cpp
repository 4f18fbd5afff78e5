#include "daily/DailyPopups.h"

#include "daily/AchievementDailyQuestPopup.h"
#include "daily/AchievementGiftPopup.h"
#include "daily/AchievementPopup.h"
#include "daily/DailyQuestPopup.h"
#include "daily/DailyRewardPopup.h"
#include "daily/GiftPopup.h"
#include "daily/GiftcodeGiftPopup.h"
#include "daily/GiftcodePopup.h"
#include "daily/LuckySpinPopup.h"
#include "ui/PopupCatalog.h"

void RegisterDailyPopups() {
    PopupCatalog::Add(DailyRewardPopup::Create);
    PopupCatalog::Add(LuckySpinPopup::Create);
    PopupCatalog::Add(GiftPopup::Create);
    PopupCatalog::Add(AchievementDailyQuestPopup::Create);
    PopupCatalog::Add(DailyQuestPopup::Create);
    PopupCatalog::Add(AchievementPopup::Create);
    PopupCatalog::Add(AchievementGiftPopup::Create);
    PopupCatalog::Add(GiftcodePopup::Create);
    PopupCatalog::Add(GiftcodeGiftPopup::Create);
}
