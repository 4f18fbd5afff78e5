#include "level/EndScreens.h"

#include "ads/BaseAdsManager.h"
#include "daily/ProgressGift.h"
#include "data/ConfigResources.h"
#include "data/Data.h"
#include "data/ResourcesController.h"
#include "level/GameController.h"
#include "platform/Tweens.h"

#include <string>

namespace {
int CoinBonusPerLevel() { return GameController::CoinBonusPerLevel(); }
}  // namespace

void WinPopup::BeforeShow() {
    if (claimX5Button) claimX5Button->SetActive(true);
    if (tapToContinueButton) tapToContinueButton->SetActive(false);
    if (txtReward) txtReward->text = "+" + std::to_string(CoinBonusPerLevel());
    if (progressGift) progressGift->Reset();
}

void WinPopup::AfterShown() {
    // The level's coins were stored with the win itself; the screen only shows them.
    // Continue is offered once the progress gift has moved (and offered its gift).
    auto offerContinue = [this] {
        if (tapToContinueButton) tapToContinueButton->SetActive(true);
    };
    if (progressGift)
        progressGift->Move(offerContinue);
    else
        offerContinue();
}

void WinPopup::OnClickX5() {
    if (!BaseAdsManager::INSTANCE) return;
    BaseAdsManager::INSTANCE->ShowRewardAds(BaseAdsManager::RewardType::DoubleMoney, [this] {
        if (claimX5Button) claimX5Button->SetActive(false);
        const int target = Data::CoinTotal() + 5 * CoinBonusPerLevel();
        if (!coinGeneration) {
            Data::SetCoinTotal(target);
            return;
        }
        coinGeneration->GenerateCoin([] { Data::SetCoinTotal(Data::CoinTotal() + 1); },
                                     [target] { Data::SetCoinTotal(target); });
    });
}

void WinPopup::OnClickContinue() {
    if (GameController* gc = GameController::Instance()) gc->OnNextLevel();
}

void WinPopup::OnClickHomeButton() {
    if (GameController* gc = GameController::Instance()) gc->OnBackToHome();
}

void LosePopup::BeforeShow() {
    // A wait left from an earlier showing must not reveal the replay early.
    vd::Tweens::Kill(&tapToReplayButton);
    if (tapToReplayButton) tapToReplayButton->SetActive(false);
    if (progressGift) progressGift->Reset();
}

void LosePopup::AfterShown() {
    vd::Tweens::DelayedCall(1, [this] {
        if (tapToReplayButton) tapToReplayButton->SetActive(true);
    })->SetTarget(&tapToReplayButton)->SetLink(&gameObject());
}

void LosePopup::OnClickReplay() {
    if (GameController* gc = GameController::Instance()) gc->OnReplayLevel();
}

void LosePopup::OnClickHomeButton() {
    if (GameController* gc = GameController::Instance()) gc->OnBackToHome();
}

void LosePopup::OnClickSkipButton() {
    if (GameController* gc = GameController::Instance()) gc->OnSkipLevel();
}
