/*
 * Works out how one day of the reward window looks by comparing its number with the stored day to
 * claim and the days passed so far. The popup calls Init on every entry and then Reset, which
 * hides all parts and switches on the ones that apply. The checks run in a fixed order, because
 * the background and buttons depend on the state set by the coin check. A press goes back to the
 * popup, which does the paying and the bookkeeping.
 */
#include "daily/DailyRewardItem.h"

#include <algorithm>

#include "daily/DailyLayout.h"
#include "daily/DailyRewardPopup.h"
#include "daily/SkinGrant.h"
#include "data/Constants.h"
#include "data/Data.h"
#include "data/ResourcesController.h"

// Looped days never give a skin, whatever their number.
bool DailyRewardItem::isSkin() const {
    if (isDayLoop || !ResourcesController::DailyReward) return false;
    const auto& days = ResourcesController::DailyReward->DailyRewardsSkin;
    return std::find(days.begin(), days.end(), day) != days.end();
}

bool DailyRewardItem::isUnlocked() const {
    return Data::IsUnlocked(std::string(Constants::DAILY_REWARD) + std::to_string(day));
}

// `day` and `isDayLoop` must be set before isSkin() is called, as it reads both.
void DailyRewardItem::Init(int d, int c, int total, bool loop, DailyRewardPopup* owner) {
    day = d;
    coin = c;
    dayTotal = total;
    isDayLoop = loop;
    popup = owner;
    state = DailyRewardType::NotClaimed;
    skin = nullptr;
    if (isSkin() && ResourcesController::Hero) {
        const auto& days = ResourcesController::DailyReward->DailyRewardsSkin;
        // Skins pair with skin days by position: if the list were 6, 13, day 13 would be at index
        // 1 and take the second skin. When there are fewer skins than skin days, `skin` stays null
        // and the day is drawn as a coin day.
        const size_t at = static_cast<size_t>(std::find(days.begin(), days.end(), day) - days.begin());
        const auto skins = ResourcesController::Hero->SkinsDailyReward();
        if (at < skins.size()) skin = skins[at];
    }
}

void DailyRewardItem::Reset() {
    if (auto* label = DailyLayout::Localised(txtDay)) label->SetParameter("VALUE", std::to_string(day + 1));
    if (txtCoin) txtCoin->text = std::to_string(coin);
    Hide();
    CheckDailyCoin();
    CheckDailySkin();
    CheckBackground();
}

void DailyRewardItem::Hide() {
    for (vd::GameObject* o : {iconCoin, iconDone, claimButton, pendingButton, disableButton})
        if (o) o->SetActive(false);
    if (txtCoin) txtCoin->gameObject().SetActive(false);
    if (hero) hero->gameObject().SetActive(false);
    if (txtSkinName) txtSkinName->gameObject().SetActive(false);
}

void DailyRewardItem::Check() { Reset(); }

// The first test wins over the stored counter, so a day still ahead can't be claimed. With 4 days
// passed and day 4 to claim, day 3 is Claimed, 4 Current and 5 NotClaimed. After the claim the
// counter is 5, yet day 5 stays NotClaimed because 5 > 4.
void DailyRewardItem::CheckDailyCoin() {
    const int current = Data::Get(keys::DailyRewardCurrent);
    if (day > dayTotal) {
        state = DailyRewardType::NotClaimed;
        if (disableButton) disableButton->SetActive(true);
    } else if (day < current) {
        // A missed day also counts as Claimed here, but its flag was never set, so it gets no done
        // mark.
        if (iconDone) iconDone->SetActive(isUnlocked());
        state = DailyRewardType::Claimed;
    } else if (day == current) {
        if (popup) {
            popup->SetCoinCurrent(coin);
            popup->SetX5Text(coin);
        }
        state = DailyRewardType::Current;
        if (claimButton) claimButton->SetActive(true);
    } else {
        state = DailyRewardType::NotClaimed;
        if (pendingButton) pendingButton->SetActive(true);
    }
}

// On a skin day the coin icon and amount stay hidden, as Hide left them.
void DailyRewardItem::CheckDailySkin() {
    if (skin) {
        if (hero) {
            hero->sprite = "Hero_" + skin->SkinName;
            hero->gameObject().SetActive(true);
        }
        if (txtSkinName) {
            txtSkinName->text = skin->Name;
            txtSkinName->gameObject().SetActive(true);
        }
        return;
    }
    if (iconCoin) iconCoin->SetActive(true);
    if (txtCoin) txtCoin->gameObject().SetActive(true);
}

// Also clears the buttons CheckDailyCoin switched on; only the claim button can come back below.
void DailyRewardItem::CheckBackground() {
    if (background) {
        switch (state) {
            case DailyRewardType::Claimed: background->sprite = isDay7() ? spriteClaimed7 : spriteClaimed; break;
            case DailyRewardType::Current: background->sprite = isDay7() ? spriteCurrent7 : spriteCurrent; break;
            case DailyRewardType::NotClaimed:
                background->sprite = isDay7() ? spriteNotClaimed7 : spriteNotClaimed;
                break;
        }
    }
    for (vd::GameObject* o : {claimButton, pendingButton, disableButton})
        if (o) o->SetActive(false);
    // The day to claim keeps its own button when the window's buttons do not serve it
    // (a seventh day: a skin, or the loop's big coin day), so every claimable day has a control.
    if (claimButton && state == DailyRewardType::Current && popup && !popup->hasCoinCurrent)
        claimButton->SetActive(true);
}

void DailyRewardItem::OnClickClaim() {
    if (!popup || state != DailyRewardType::Current || popup->claiming()) return;
    // `state` is only as fresh as the last Reset, so the stored counter and the day count are
    // checked again.
    if (day != Data::Get(keys::DailyRewardCurrent) || day > Data::TotalDays()) return;
    const bool givesSkin = skin != nullptr;
    // The skin is given here; the popup then only records the day as claimed.
    if (givesSkin) SkinGrant::Give(*skin, true);
    popup->OnClickClaim(claimButton, givesSkin);
}
