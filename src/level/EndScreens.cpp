#include "level/EndScreens.h"

#include "ads/BaseAdsManager.h"
#include "daily/ProgressGift.h"
#include "data/ConfigResources.h"
#include "data/Data.h"
#include "data/ResourcesController.h"
#include "level/GameController.h"
#include "platform/Tweens.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {
int CoinBonusPerLevel() { return GameController::CoinBonusPerLevel(); }
}  // namespace

void WinPopup::BeforeShow() {
    if (claimX5Button) claimX5Button->SetActive(true);
    if (tapToContinueButton) tapToContinueButton->SetActive(false);
    if (homeButton) homeButton->SetActive(false);
    if (txtReward) txtReward->text = "+" + std::to_string(CoinBonusPerLevel());
    if (progressGift) progressGift->Reset();
    // Back to the layout with the video button (an earlier showing may have closed it up).
    if (restY_.empty())
        for (vd::GameObject* b : {tapToContinueButton, homeButton}) restY_.push_back(b ? b->transform().localPosition().y : 0);
    int i = 0;
    for (vd::GameObject* b : {tapToContinueButton, homeButton}) {
        const float y = restY_[i++];
        if (!b) continue;
        vd::Tweens::Kill(&b->transform());
        const vd::Vec3 p = b->transform().localPosition();
        b->transform().SetLocalPosition({p.x, y, p.z});
    }
    closedUp_ = false;
}

void WinPopup::AfterShown() {
    // The level's coins were stored with the win itself; here they fly from the reward into
    // the counter, which counts up to the stored total as they land. Continue and Home are
    // offered once they have landed (the flight holds the screen until then).
    auto offerContinue = [this] {
        if (tapToContinueButton) tapToContinueButton->SetActive(true);
        if (homeButton) homeButton->SetActive(true);
    };
    // Then the progress gift moves (and offers its gift) before Continue is offered.
    auto afterFlight = [this, offerContinue] {
        if (progressGift)
            progressGift->Move(offerContinue);
        else
            offerContinue();
    };
    if (!coinGeneration || !counter || !counter->text) {
        afterFlight();
        return;
    }
    const int total = Data::CoinTotal(), base = CoinBonusPerLevel(), coins = std::max(1, coinGeneration->numberCoin);
    vd::Text* shown = counter->text;
    shown->text = std::to_string(total - base);
    auto landed = std::make_shared<int>(0);
    coinGeneration->GenerateCoin(
        [shown, total, base, coins, landed] {
            ++*landed;
            shown->text = std::to_string(total - base + base * std::min(*landed, coins) / coins);
        },
        [this, afterFlight] {
            if (counter) counter->UpdateCoinText();
            afterFlight();
        },
        rewardIcon);
}

void WinPopup::PayWithFlight(int target, vd::GameObject* from) {
    if (!coinGeneration) {
        Data::SetCoinTotal(target);
        return;
    }
    // The counter ticks up by one per landed coin; the last one sets the exact total.
    coinGeneration->GenerateCoin([] { Data::SetCoinTotal(Data::CoinTotal() + 1); },
                                 [target] { Data::SetCoinTotal(target); }, from);
}

void WinPopup::OnClickX5() {
    if (!BaseAdsManager::INSTANCE) return;
    BaseAdsManager::INSTANCE->ShowRewardAds(BaseAdsManager::RewardType::DoubleMoney, [this] {
        if (claimX5Button) claimX5Button->SetActive(false);
        if (txtReward) txtReward->text = "+" + std::to_string(6 * CoinBonusPerLevel());
        CloseUp();
        PayWithFlight(Data::CoinTotal() + 5 * CoinBonusPerLevel(), claimX5Button);
    });
}

void WinPopup::CloseUp() {
    if (closedUp_ || restY_.size() < 2) return;
    closedUp_ = true;
    int i = 0;
    for (vd::GameObject* b : {tapToContinueButton, homeButton}) {
        const float y = restY_[i++] + closeUpBy;
        if (b) vd::Tweens::DOLocalMoveY(b->transform(), y, 0.25f)->SetEase(vd::Ease::OutBack);
    }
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
