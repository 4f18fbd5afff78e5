/*
 * Adds the coins inside the reward callback, then raises SkinPopupReseted, on which SkinPopup
 * redraws its items against the new balance.
 */
#include "meta/ShopPopup.h"

#include "ads/BaseAdsManager.h"
#include "data/Data.h"
#include "data/EventController.h"

void ShopPopup::OnClickMoreCoins() {
    if (!BaseAdsManager::Instance()) return;
    BaseAdsManager::Instance()->ShowRewardAds(BaseAdsManager::RewardType::GetMoney, [] {
        Data::Set(keys::CoinTotal, Data::Get(keys::CoinTotal) + kCoinsPerVideo);
        EventController::SkinPopupReseted.Raise();
    });
}
