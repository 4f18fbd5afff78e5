#include "daily/DailyRewardPopup.h"

#include <algorithm>

#include "ads/BaseAdsManager.h"
#include "ads/ButtonAd.h"
#include "common/CountdownBeforeNewDay.h"
#include "common/Util.h"
#include "daily/DailyLayout.h"
#include "data/Constants.h"
#include "data/Data.h"
#include "data/ResourcesController.h"
#include "ui/UiFactory.h"

using UiFactory::Button;
using UiFactory::Label;
using UiFactory::Panel;

namespace {

// Days 0 to 5 form two rows of three: k = 4 gives column 4 % 3 = 1, so x = 0, and y = 25. The
// seventh is a wide box below them. Every entry gets coin, skin and button parts alike; the item's
// Reset later picks what is shown.
DailyRewardItem* MakeDay(vd::Transform& parent, int k, DailyRewardPopup* popup) {
    const bool seventh = k == 6;
    const vd::Vec2 size = seventh ? vd::Vec2{420, 170} : vd::Vec2{130, 170};
    const vd::Vec2 at = seventh ? vd::Vec2{0, -165} : vd::Vec2{-140.0f + 140.0f * (k % 3), k < 3 ? 205.0f : 25.0f};
    vd::Image* bg = Panel(parent, "Day" + std::to_string(k + 1), at, size, "DailyDayComing");
    auto* item = bg->gameObject().AddComponent<DailyRewardItem>();
    item->background = bg;
    vd::Transform& t = bg->transform();
    const float left = seventh ? -120.0f : 0.0f;  // the seventh day shows its reward on the left
    item->txtDay = Label(t, "Day", {seventh ? 60.0f : 0.0f, seventh ? 50.0f : 56.0f}, {seventh ? 260.0f : 124.0f, 40},
                         seventh ? 34.0f : 26.0f, "DailyReward_txtDay");
    item->iconCoin =
        &Panel(t, "Coin", {left, 6}, {seventh ? 80.0f : 62.0f, seventh ? 80.0f : 62.0f}, "IconCoin")->gameObject();
    item->txtCoin = Label(t, "Coins", {seventh ? 60.0f : 0.0f, seventh ? 0.0f : -44.0f},
                          {seventh ? 260.0f : 124.0f, 40}, seventh ? 40.0f : 30.0f, {});
    item->hero = Panel(t, "Hero", {left, seventh ? -6.0f : -8.0f},
                       {seventh ? 110.0f : 86.0f, seventh ? 150.0f : 110.0f}, "Hero");
    item->hero->preserveAspect = true;
    item->txtSkinName = Label(t, "SkinName", {seventh ? 60.0f : 0.0f, seventh ? 0.0f : -62.0f},
                              {seventh ? 260.0f : 124.0f, 36}, seventh ? 32.0f : 20.0f, {});
    item->iconDone = &Panel(t, "Done", {size.x / 2 - 26, -size.y / 2 + 26}, {56, 56}, "IconDone")->gameObject();
    item->claimButton =
        &Button(t, "Claim", {seventh ? 60.0f : 0.0f, seventh ? -52.0f : -62.0f}, {seventh ? 200.0f : 118.0f, 56},
                "ButtonGreen", "DailyReward_txtClaim", [item] { item->OnClickClaim(); })
             ->gameObject();
    item->pendingButton = &Panel(t, "Pending", {0, -62}, {118, 50}, "ButtonOrange")->gameObject();
    item->disableButton = &Panel(t, "Disabled", {0, -62}, {118, 50}, "ButtonGrey")->gameObject();
    item->popup = popup;
    return item;
}

}  // namespace

Popup* DailyRewardPopup::Create(vd::Transform& parent) {
    DailyLayout::Frame f = DailyLayout::MakeFrame(parent, "DailyRewardPopup", {500, 800}, "DailyReward_txtTitle");
    auto* popup = f.root->AddComponent<DailyRewardPopup>();
    DailyLayout::Attach(*popup, f);
    vd::Transform& c = *f.container;
    // The frame sits a little low, so that the coin counter above it clears the title ribbon.
    f.container->SetLocalPosition({0, -24, 0});
    vd::GameObject* coins = DailyLayout::CoinCounter(f.root->transform(), {0, 448});
    for (int k = 0; k < 7; ++k) popup->dailyRewardItems.push_back(MakeDay(c, k, popup));
    popup->noAdsButton = &Button(c, "Claim", {-112, -320}, {200, 90}, "ButtonGreen", "DailyReward_txtClaim", [popup] {
                              popup->OnClickClaimNoAds();
                          })->gameObject();
    ButtonCustom* x2 = ButtonAd::VideoButton(c, "ClaimX2", {112, -320}, {210, 90}, "DailyReward_txtClaimX2",
                                             [popup] { popup->OnClickClaimAds(); });
    popup->x5Button = &x2->gameObject();
    // In the strip between the seventh day and the video button, touching neither.
    popup->x5Text = Label(c, "X2Coins", {112, -262}, {210, 28}, 24, {});
    popup->x5Text->color = {1, 0.85f, 0.2f, 1};
    popup->coinGeneration = DailyLayout::Flight(f.root->transform(), "CoinGeneration", coins, 12);
    // In the buttons' place once today's reward is taken: the time to the next game day.
    vd::Text* next = Label(c, "NextReward", {0, -320}, {440, 50}, 30, "DailyReward_txtNextIn");
    auto* countdown = next->gameObject().AddComponent<CountdownBeforeNewDay>();
    countdown->timeLeft = [] { return Util::TimeBeforeNextGameDay(); };
    popup->nextReward = &next->gameObject();
    return popup;
}

// With day 2 stored and TotalDays() at 5, the day to claim becomes 5 and days 2 to 4 are lost. If
// today was already claimed the stored day is 6, and max keeps it, so reopening the window does
// not offer the day twice.
void DailyRewardPopup::BeforeShow() {
    // Days that were missed are skipped, never claimed late.
    Data::Set(keys::DailyRewardCurrent, std::max(Data::Get(keys::DailyRewardCurrent), Data::TotalDays()));
    Reset();
}

void DailyRewardPopup::Reset() {
    const DailyRewardResources* res = ResourcesController::DailyReward;
    if (!res) return;
    const int dayTotal = Data::TotalDays();
    const int current = Data::Get(keys::DailyRewardCurrent);
    const int dayStart = current - ((current % 7) + 7) % 7;
    const bool isDayLoop = dayStart >= static_cast<int>(res->DailyRewards.size());
    hasCoinCurrent = false;
    coinCurrent = 0;
    for (size_t k = 0; k < dailyRewardItems.size(); ++k) {
        const int day = dayStart + static_cast<int>(k);
        const int coins = isDayLoop ? res->DailyRewardsLoop[static_cast<size_t>(((day % 7) + 7) % 7)]
                                    : (day >= 0 && day < static_cast<int>(res->DailyRewards.size())
                                           ? res->DailyRewards[static_cast<size_t>(day)]
                                           : 0);
        dailyRewardItems[k]->Init(day, coins, dayTotal, isDayLoop, this);
    }
    // The window's buttons are decided first, so each entry knows whether it needs its own.
    for (DailyRewardItem* item : dailyRewardItems)
        if (item->day == current && current <= dayTotal) SetCoinCurrent(item->coin);
    for (DailyRewardItem* item : dailyRewardItems) item->Reset();
    SetX5ButtonActive(hasCoinCurrent);
    SetNoAdsButtonActive(hasCoinCurrent);
    if (x5Text) x5Text->gameObject().SetActive(hasCoinCurrent);
    if (nextReward) nextReward->SetActive(current > dayTotal);
}

// False on a seventh day, for example 13 % 7 = 6, which hides the window's buttons in favour of
// the entry's own. The amount is stored even then, because that button pays coinCurrent too.
void DailyRewardPopup::SetCoinCurrent(int coin) {
    hasCoinCurrent = Data::Get(keys::DailyRewardCurrent) % 7 != 6;
    coinCurrent = coin;
}

// Shows twice the day's coins, the same sum the video claim pays: 50 reads "+100".
void DailyRewardPopup::SetX5Text(int coin) {
    if (x5Text) x5Text->text = "+" + std::to_string(coin * 2);
}

void DailyRewardPopup::SetX5ButtonActive(bool active) {
    if (x5Button) x5Button->SetActive(active);
}

void DailyRewardPopup::SetNoAdsButtonActive(bool active) {
    if (noAdsButton) noAdsButton->SetActive(active);
}

// After a claim the stored day is one above TotalDays(), so this stays false until the next day
// begins. `claiming_` covers the time before that, while coins are still flying and the day is not
// yet recorded.
bool DailyRewardPopup::CanClaim() const {
    return !claiming_ && Data::Get(keys::DailyRewardCurrent) <= Data::TotalDays();
}

// The flag is written under the old day number before the counter moves on; it is what later tells
// a claimed day from a missed one. Reset comes last so that it draws the new state.
void DailyRewardPopup::Claim() {
    const int day = Data::Get(keys::DailyRewardCurrent);
    Data::SetIsUnlocked(std::string(Constants::DAILY_REWARD) + std::to_string(day), true);
    if (ResourcesController::Achievement)
        ResourcesController::Achievement->IncreaseByType(AchievementType::ClaimDailyReward, 1);
    Data::Set(keys::DailyRewardCurrent, day + 1);
    claiming_ = false;
    Reset();
}

// The caller must have checked CanClaim. The day is recorded only when the flight ends, so
// `claiming_` is raised first to refuse further presses, and the popup must live until then.
void DailyRewardPopup::PayCoins(int coins, vd::GameObject* from) {
    claiming_ = true;
    // Taken before the flight: from 200 with 50 to pay, the steps of 1 merely animate the counter,
    // and the end sets exactly 250.
    const int final = Data::Get(keys::CoinTotal) + coins;
    auto done = [this, final] {
        Claim();
        Data::Set(keys::CoinTotal, final);
    };
    // Without a flight, the claim and the payment happen at once.
    if (!coinGeneration) return done();
    coinGeneration->GenerateCoin([] { Data::Set(keys::CoinTotal, Data::Get(keys::CoinTotal) + 1); }, done, from);
}

// Called by an entry's own button. For a skin the entry has already given it, so no coins are paid
// and only the day is recorded.
void DailyRewardPopup::OnClickClaim(vd::GameObject* claimButton, bool isSkin) {
    if (!CanClaim()) return;
    if (isSkin) {
        Claim();
        Data::Set(keys::CoinTotal, Data::Get(keys::CoinTotal));  // the counters look again
        return;
    }
    PayCoins(coinCurrent, claimButton);
}

// hasCoinCurrent keeps this button from paying a seventh day, which belongs to the entry's button.
void DailyRewardPopup::OnClickClaimNoAds() {
    if (!hasCoinCurrent || !CanClaim()) return;
    PayCoins(coinCurrent, noAdsButton);
}

// Nothing is paid or recorded until the reward callback runs. `claiming_` is not raised while the
// video plays, so the other buttons remain usable and the conditions are tested again afterwards.
void DailyRewardPopup::OnClickClaimAds() {
    if (!hasCoinCurrent || !CanClaim() || !BaseAdsManager::Instance()) return;
    BaseAdsManager::Instance()->ShowRewardAds(BaseAdsManager::RewardType::ExtraBonus, [this] {
        // The video may end after the day has been claimed another way.
        if (!hasCoinCurrent || !CanClaim()) return;
        PayCoins(2 * coinCurrent, x5Button);
    });
}
