#include "flow/EndScreens.h"

#include "ads/BaseAdsManager.h"
#include "daily/ProgressGift.h"
#include "data/ConfigResources.h"
#include "data/Data.h"
#include "data/ResourcesController.h"
#include "flow/GameController.h"
#include "platform/Tweens.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {
int CoinBonusPerLevel() { return GameController::CoinBonusPerLevel(); }
}  // namespace

void WinPopup::BeforeShow() {
    // The video's offer comes once the level's coins have flown in (AfterShown).
    if (claimX5Button) claimX5Button->SetActive(!(coinGeneration && counter && counter->text));
    if (tapToContinueButton) tapToContinueButton->SetActive(false);
    if (homeButton) homeButton->SetActive(false);
    if (txtReward) txtReward->text = "+" + std::to_string(CoinBonusPerLevel());
    if (progressGift) progressGift->Reset();
    // Back to the layout with the video button (an earlier showing may have closed it up).
    if (restY_.empty())
        for (vd::GameObject* b : {tapToContinueButton, homeButton})
            restY_.push_back(b ? b->transform().localPosition().y : 0);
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
    // Continue and Home come once the progress gift has moved (and offered its gift).
    auto offerContinue = [this] {
        if (tapToContinueButton) tapToContinueButton->SetActive(true);
        if (homeButton) homeButton->SetActive(true);
    };
    if (progressGift) progressGift->Move(offerContinue);
    else offerContinue();
    // The level's coins were stored with the win itself; here they fly from the reward into
    // the counter, which counts up to the stored total as they land. The flight does not hold
    // the screen; the video's offer waits for it, so that two flights never share the counter.
    if (!coinGeneration || !counter || !counter->text) return;
    if (claimX5Button) claimX5Button->SetActive(false);
    vd::GameObject* blocker = coinGeneration->overlay;
    coinGeneration->overlay = nullptr;
    FlyIntoCounter(Data::Get(keys::CoinTotal) - CoinBonusPerLevel(), rewardIcon, [this] {
        if (claimX5Button) claimX5Button->SetActive(true);
    });
    coinGeneration->overlay = blocker;
}

void WinPopup::FlyIntoCounter(int shownFrom, vd::GameObject* from, std::function<void()> done) {
    const int total = Data::Get(keys::CoinTotal), coins = std::max(1, coinGeneration->numberCoin);
    vd::Text* shown = counter->text;
    shown->text = std::to_string(shownFrom);
    auto landed = std::make_shared<int>(0);
    coinGeneration->GenerateCoin(
        [shown, shownFrom, total, coins, landed] {
            ++*landed;
            const int64_t step = static_cast<int64_t>(total - shownFrom) * std::min(*landed, coins) / coins;
            shown->text = std::to_string(shownFrom + step);
        },
        [this, done = std::move(done)] {
            if (counter) counter->UpdateCoinText();
            if (done) done();
        },
        from);
}

void WinPopup::PayWithFlight(int target, vd::GameObject* from) {
    // The reward is stored before the coins fly, so a game closed or killed during the
    // flight keeps all of it; the counter only shows it arriving.
    const int before = Data::Get(keys::CoinTotal);
    Data::Set(keys::CoinTotal, target);
    if (!coinGeneration || !counter || !counter->text) return;
    FlyIntoCounter(before, from, nullptr);
}

void WinPopup::OnClickX5() {
    if (!BaseAdsManager::Instance()) return;
    BaseAdsManager::Instance()->ShowRewardAds(BaseAdsManager::RewardType::DoubleMoney, [this] {
        if (claimX5Button) claimX5Button->SetActive(false);
        if (txtReward) txtReward->text = "+" + std::to_string(6 * CoinBonusPerLevel());
        CloseUp();
        PayWithFlight(Data::Get(keys::CoinTotal) + 5 * CoinBonusPerLevel(), claimX5Button);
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
    After(1, [this] {
        if (tapToReplayButton) tapToReplayButton->SetActive(true);
    })->SetTarget(&tapToReplayButton);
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
