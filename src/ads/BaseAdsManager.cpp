#include "ads/BaseAdsManager.h"

BaseAdsManager* BaseAdsManager::INSTANCE = nullptr;

void BaseAdsManager::ShowRewardAds(RewardType, std::function<void()>) {}
void BaseAdsManager::GameStartShowInterstitial() {}
