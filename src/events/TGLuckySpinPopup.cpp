#include "events/TGLuckySpinPopup.h"

#include <string>

#include "ads/BaseAdsManager.h"
#include "daily/DailyLayout.h"
#include "daily/SkinGrant.h"
#include "daily/WheelCooldown.h"
#include "data/Data.h"
#include "data/EventController.h"
#include "data/ResourcesController.h"
#include "data/SkinResources.h"
#include "events/EventPayout.h"
#include "events/EventUi.h"
#include "events/TGDatas.h"
#include "platform/Clock.h"
#include "platform/Tweens.h"
#include "ui/PopupController.h"
#include "ui/SoundController.h"
#include "ui/UiFactory.h"

using UiFactory::Button;
using UiFactory::Label;
using UiFactory::Panel;

namespace {

// Ranges include both ends and have to cover 0 to 99 without gaps or overlaps. The shares in table
// order are 25, 15, 15, 10, 15, 7, 8 and 5, which add up to 100, so widening one means narrowing
// another.
struct Prize {
    TGLuckySpinType type;
    int value;
    ProbabilityRange range;
};
// The eight prizes in wheel order, with the share of the draw 0-99 each wins on.
const Prize kPrizes[] = {
    {TGLuckySpinType::Coin, 100, {0, 24}},   {TGLuckySpinType::Turkey, 3, {25, 39}},
    {TGLuckySpinType::Coin, 300, {40, 54}},  {TGLuckySpinType::Turkey, 5, {55, 64}},
    {TGLuckySpinType::Coin, 500, {65, 79}},  {TGLuckySpinType::Turkey, 10, {80, 86}},
    {TGLuckySpinType::Coin, 1000, {87, 94}}, {TGLuckySpinType::Skin, 1, {95, 99}},
};

// The skin the wheel's skin prize gives now: the first lucky-spin skin not yet owned, the hero's
// catalogue before the princess's, so every skin the skins screen sends to this wheel can be won here.
// None once all are owned.
struct WheelGift {
    const SkinData* skin = nullptr;
    bool princess = false;
};

WheelGift WheelSkin() {
    for (bool princess : {false, true}) {
        const SkinResources* catalogue = princess ? ResourcesController::Princess : ResourcesController::Hero;
        if (!catalogue) continue;
        for (const SkinData& s : catalogue->SkinDatas)
            if (s.SkinType == SkinType::TGLuckySpin && !s.IsUnlocked()) return {&s, princess};
    }
    return {};
}

// Computed anew from the stored time on each call, so the wait goes on while the window is closed.
int SecondsLeft() {
    return WheelCooldown::SecondsRemaining(Data::Get(keys::LuckySpinTimeStart), vd::Clock::Now(),
                                           TGLuckySpinPopup::kCooldownSeconds);
}

}  // namespace

// Needs the type, value and skin name already set. A coin prize of 300 reads 300, while 5 turkeys
// read +5 and the skin reads +1.
void TGLuckySpinItem::Setup() {
    if (Image) {
        Image->sprite = LuckySpinType == TGLuckySpinType::Coin   ? Coin
                        : LuckySpinType == TGLuckySpinType::Skin ? Skin
                                                                 : Turkey;
        const float k = LuckySpinType == TGLuckySpinType::Turkey ? 0.9f : 0.7f;
        Image->transform().SetLocalScale({k, k, 1});
    }
    if (Text) Text->text = LuckySpinType == TGLuckySpinType::Coin ? std::to_string(Value) : "+" + std::to_string(Value);
}

void TGLuckySpinPopup::Execute() {
    if (!Spin) return;
    Spin->ranges.clear();
    std::vector<vd::Transform*> places;
    for (size_t i = 0; i < LuckySpinItems.size() && i < std::size(kPrizes); ++i) {
        TGLuckySpinItem* item = LuckySpinItems[i];
        item->LuckySpinType = kPrizes[i].type;
        item->Value = kPrizes[i].value;
        item->Range = kPrizes[i].range;
        // The skin segment pictures the skin it would give now.
        if (const WheelGift gift = WheelSkin(); gift.skin) item->Skin = EventUi::FigureSprite(gift.skin, gift.princess);
        item->Setup();
        Spin->ranges.push_back(item->Range);
        places.push_back(&item->transform());
    }
    Spin->Layout(places, radian);
}

void TGLuckySpinPopup::BeforeShow() {
    Execute();
    // Removes ticks left from an earlier show before a new chain starts. counting_ must then be
    // true before Countdown is called, or it returns without scheduling anything.
    StopCountdown();
    counting_ = true;
    Countdown();
    Play("idle");
    // Reads the shown turkey total, a different key from the committed one in the Thanksgiving
    // window.
    if (turkeyText) turkeyText->text = std::to_string(Data::Get(keys::TotalTurkeyText));
}

void TGLuckySpinPopup::BeforeDismiss() { StopCountdown(); }

// Clearing the flag stops Countdown from rescheduling, and the kill removes ticks already waiting.
// Only the address of countdownTarget_ matters, as the mark the ticks carry.
void TGLuckySpinPopup::StopCountdown() {
    counting_ = false;
    vd::Tweens::Kill(&countdownTarget_);
}

void TGLuckySpinPopup::Play(const std::string& pose) {
    pose_ = pose;
    DailyLayout::PlayWheelPose(SpinFigure, pose);
    if (!SpinSkeleton) return;
    vd::Tweens::Kill(SpinSkeleton);
    SpinSkeleton->SetLocalScale({1, 1, 1});
    if (pose == "attack")
        vd::Tweens::DOScale(*SpinSkeleton, 1.12f, 0.15f)->SetLoops(-1, vd::LoopType::Yoyo)->SetLink(&gameObject());
    else if (pose == "done") vd::Tweens::DOPunchScale(*SpinSkeleton, {0.35f, 0.35f, 0}, 0.6f)->SetLink(&gameObject());
}

void TGLuckySpinPopup::ShowSpinBtn(bool show) {
    if (SpinNowBtn) SpinNowBtn->SetActive(show);
    if (CountdownBtn) CountdownBtn->SetActive(!show);
    if (SpinFreeBtn) SpinFreeBtn->SetActive(!show);
}

// Refreshes the buttons and books its own next run a second later. With 400 seconds left count is
// 0 and the time is shown; at 0 seconds count becomes 1 and the spin button returns.
void TGLuckySpinPopup::Countdown() {
    if (!counting_) return;
    const int left = SecondsLeft();
    count = left > 0 ? 0 : 1;
    if (CountText) CountText->text = std::to_string(count) + "/1";
    ShowSpinBtn(count == 1);
    if (count == 0 && CountdownText) CountdownText->text = WheelCooldown::Format(left);
    After(
        1, [this] { Countdown(); }, true)
        ->SetTarget(&countdownTarget_);
}

void TGLuckySpinPopup::OnClickSpinNow() {
    // Asks the clock again instead of trusting count, which is only as fresh as the last tick.
    if (busy_ || SecondsLeft() > 0) return;
    OnSpin([this] {
        // Stored once the payout has reported back, so the wait runs from that moment, and a wheel
        // that fails to start costs the player no wait.
        Data::Set(keys::LuckySpinTimeStart, Data::FormatDateTime(vd::Clock::Now()));
        count = 0;
        if (CountText) CountText->text = "0/1";
        EventController::LuckySpinChanged.Raise();
        Countdown();
    });
}

void TGLuckySpinPopup::OnClickFree() {
    if (busy_ || !BaseAdsManager::Instance()) return;
    // The empty action leaves the stored spin time alone, so a free spin does not lengthen the
    // wait.
    BaseAdsManager::Instance()->ShowRewardAds(BaseAdsManager::RewardType::GetMoney, [this] { OnSpin({}); });
}

void TGLuckySpinPopup::OnSpin(std::function<void()> action, int forced) {
    if (busy_ || !Spin) return;
    busy_ = true;
    if (wonBanner) wonBanner->Hide();
    SoundController::PlayOnceStatic(SoundType::LuckySpinRotate);
    if (Overlay) Overlay->SetActive(true);
    Play("attack");
    auto stopped = [this, action = std::move(action)](int won) {
        if (Overlay) Overlay->SetActive(false);
        Play("done");
        // The skin's own window says what it gave; the coins and turkeys are named here.
        const TGLuckySpinItem& prize = *LuckySpinItems[static_cast<size_t>(won)];
        if (wonBanner && prize.LuckySpinType != TGLuckySpinType::Skin)
            wonBanner->Show(
                prize.LuckySpinType == TGLuckySpinType::Turkey ? "Event_txtWonTurkeys" : "LuckySpin_txtWonCoins",
                prize.Value);
        GenerateBonus(*LuckySpinItems[static_cast<size_t>(won)], [this, action] {
            Play("idle");
            busy_ = false;
            if (action) action();
        });
    };
    // With every lucky-spin skin owned, the skin pays the first prize instead.
    auto adjust = [this](int drawn) {
        const bool owned = WheelSkin().skin == nullptr;
        return LuckySpinItems[static_cast<size_t>(drawn)]->LuckySpinType == TGLuckySpinType::Skin && owned ? 0 : drawn;
    };
    const int index = forced >= 0 ? Spin->SpinWith(forced, 20, stopped, adjust) : Spin->Spin(stopped, adjust);
    if (index < 0) {
        if (Overlay) Overlay->SetActive(false);
        Play("idle");
        busy_ = false;
    }
}

// Each branch has to pass on or run the action, because a finished turn clears busy_ only there.
void TGLuckySpinPopup::GenerateBonus(TGLuckySpinItem& item, std::function<void()> action) {
    switch (item.LuckySpinType) {
        case TGLuckySpinType::Coin: return GenerateCoin(item, std::move(action));
        case TGLuckySpinType::Turkey: return GenerateTurkey(item, std::move(action));
        case TGLuckySpinType::Skin:
            if (PopupController* pc = PopupController::Instance())
                pc->Show<TGLuckySpinGiftPopup>({}, ShowAction::DismissCurrent);
            // Runs even when there is no controller to show the gift. If dismissal has already
            // stopped the ticks, the Countdown call inside the action returns at once.
            if (action) action();
            return;
    }
}

void TGLuckySpinPopup::GenerateCoin(TGLuckySpinItem& item, std::function<void()> action) {
    EventPayout::Coins(coinGeneration, &item.gameObject(), item.Value, std::move(action));
}

void TGLuckySpinPopup::GenerateTurkey(TGLuckySpinItem& item, std::function<void()> action) {
    EventPayout::Turkeys(
        TurkeyGeneration, &item.gameObject(), item.Value,
        [this](int shown) {
            if (turkeyText) turkeyText->text = std::to_string(shown);
        },
        std::move(action), true);
}

Popup* TGLuckySpinPopup::Build(vd::Transform& parent) {
    DailyLayout::Frame f = DailyLayout::MakeFrame(parent, "TGLuckySpinPopup", {500, 780}, "Event_txtWheel");
    auto* popup = f.root->AddComponent<TGLuckySpinPopup>();
    DailyLayout::Attach(*popup, f);
    vd::Transform& c = *f.container;
    // The frame sits a little low, so that the counters above it clear the title ribbon.
    f.container->SetLocalPosition({0, -20, 0});
    vd::GameObject* coins = DailyLayout::CoinCounter(f.root->transform(), {-120, 448});
    vd::Image* turkeys = Panel(f.root->transform(), "TurkeyTotal", {120, 448}, {200, 60}, "CounterBgSolid");
    vd::Image* turkeyIcon = Panel(turkeys->transform(), "Icon", {-70, 0}, {56, 56}, "Turkey");
    popup->turkeyText = Label(turkeys->transform(), "Value", {25, 0}, {140, 52}, 32, {});
    const DailyLayout::WheelFace face =
        DailyLayout::Wheel(c, 50, static_cast<int>(std::size(kPrizes)), "Prize", 84, "Turkey");
    popup->Spin = face.wheel;
    popup->SpinSkeleton = face.hub;
    popup->SpinFigure = DailyLayout::WheelFigure(c, {-190, -200});
    for (const DailyLayout::WheelSegment& seg : face.segments) {
        auto* item = seg.object->AddComponent<TGLuckySpinItem>();
        item->Image = seg.icon;
        item->Text = seg.text;
        popup->LuckySpinItems.push_back(item);
    }
    // The spins available, in the free corner above the rim.
    vd::Image* spins = Panel(c, "Spins", {178, 268}, {110, 52}, "CounterBg");
    popup->CountText = Label(spins->transform(), "Count", {0, 0}, {100, 46}, 32, {}, "1/1");
    popup->SpinNowBtn = &Button(c, "SpinNow", {0, -280}, {300, 100}, "ButtonGreen", "Event_txtSpin", [popup] {
                             popup->OnClickSpinNow();
                         })->gameObject();
    vd::Image* countdown = Panel(c, "Countdown", {-80, -280}, {200, 96}, "ButtonGrey");
    popup->CountdownBtn = &countdown->gameObject();
    Label(countdown->transform(), "Caption", {0, 22}, {190, 36}, 24, "Event_txtNextSpin");
    popup->CountdownText = Label(countdown->transform(), "Time", {0, -14}, {190, 50}, 40, {}, "10:00");
    popup->SpinFreeBtn = &Button(c, "Free", {115, -280}, {170, 96}, "ButtonOrange", "Event_txtFree", [popup] {
                              popup->OnClickFree();
                          })->gameObject();
    Panel(popup->SpinFreeBtn->transform(), "Video", {-62, 26}, {40, 40}, "IconVideo");
    // Right of the wheel's figure, which stands at the wheel's lower left.
    popup->wonBanner = WonBanner::Build(c, {35, -182});
    popup->coinGeneration = DailyLayout::Flight(f.root->transform(), "CoinGeneration", coins, 10);
    popup->TurkeyGeneration =
        DailyLayout::Flight(f.root->transform(), "TurkeyGeneration", &turkeyIcon->gameObject(), 5, "Turkey");
    popup->Overlay = DailyLayout::Blocker(f.root->transform(), "Overlay");
    popup->Execute();
    return popup;
}

void TGLuckySpinGiftPopup::BeforeShow() {
    const WheelGift gift = WheelSkin();
    if (!gift.skin) return;
    if (figure) figure->sprite = EventUi::FigureSprite(gift.skin, gift.princess);
    if (gift.princess) {
        Data::Set(keys::CurrentSkinPrincess, gift.skin->SkinName);
        SkinGrant::Give(*gift.skin, false);
    } else {
        SkinGrant::Give(*gift.skin, true);
    }
}

Popup* TGLuckySpinGiftPopup::Build(vd::Transform& parent) {
    DailyLayout::Frame f = DailyLayout::MakeFrame(parent, "TGLuckySpinGiftPopup", {440, 500}, "Event_txtNewSkin");
    auto* popup = f.root->AddComponent<TGLuckySpinGiftPopup>();
    DailyLayout::Attach(*popup, f);
    const WheelGift gift = WheelSkin();
    popup->figure = Panel(*f.container, "Figure", {0, 30}, {170, 210}, EventUi::FigureSprite(gift.skin, gift.princess));
    popup->figure->preserveAspect = true;
    Button(*f.container, "Ok", {0, -170}, {220, 80}, "ButtonGreen", "Event_txtOk", [popup] { popup->Close(); });
    return popup;
}

void TGLuckySpinButton::Awake() { gameObject().SetActive(TGDatas::IsInTG()); }

// Does nothing without a popup controller; otherwise the wheel replaces the current popup.
void TGLuckySpinButton::OnClick() {
    if (PopupController* pc = PopupController::Instance()) pc->Show<TGLuckySpinPopup>({}, ShowAction::DismissCurrent);
}
