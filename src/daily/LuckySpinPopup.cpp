#include "daily/LuckySpinPopup.h"

#include "ads/BaseAdsManager.h"
#include "ads/ButtonAd.h"
#include "daily/DailyLayout.h"
#include "daily/LuckySpinDatas.h"
#include "daily/WheelCooldown.h"
#include "data/Data.h"
#include "data/EventController.h"
#include "platform/Clock.h"
#include "platform/Tweens.h"
#include "ui/SoundController.h"
#include "ui/UiFactory.h"

using UiFactory::Button;
using UiFactory::Label;
using UiFactory::Panel;

Popup* LuckySpinPopup::Create(vd::Transform& parent) {
    DailyLayout::Frame f = DailyLayout::MakeFrame(parent, "LuckySpinPopup", {500, 760}, "LuckySpin_txtTitle");
    auto* popup = f.root->AddComponent<LuckySpinPopup>();
    DailyLayout::Attach(*popup, f);
    vd::Transform& c = *f.container;
    // The frame sits a little low, so that the counters above it clear the title ribbon.
    f.container->SetLocalPosition({0, -20, 0});
    vd::GameObject* coins = DailyLayout::CoinCounter(f.root->transform(), {-120, 440});
    vd::GameObject* candies = DailyLayout::CandyCounter(f.root->transform(), {120, 440});

    // The wheel: a rim that stays, the disc that turns with its segments, the hub and the pointer.
    const DailyLayout::WheelFace face =
        DailyLayout::Wheel(c, 40, LuckySpinResources::kSegments, "Segment", 64, "LuckyWheelHub");
    popup->Spin = face.wheel;
    popup->SpinSkeleton = face.hub;
    popup->SpinFigure = DailyLayout::WheelFigure(c, {-190, -205});
    for (const DailyLayout::WheelSegment& seg : face.segments) {
        auto* item = seg.object->AddComponent<LuckySpinItem>();
        item->Image = seg.icon;
        item->Text = seg.text;
        popup->LuckySpinItems.push_back(item);
    }

    popup->SpinNowBtn = &Button(c, "SpinNow", {0, -270}, {300, 100}, "ButtonGreen", "LuckySpin_txtSpin", [popup] {
                             popup->OnClickSpinNow();
                         })->gameObject();
    vd::Image* countdown = Panel(c, "Countdown", {-80, -270}, {200, 96}, "ButtonGrey");
    popup->CountdownBtn = &countdown->gameObject();
    Label(countdown->transform(), "Caption", {0, 22}, {190, 36}, 24, "LuckySpin_txtNextSpin");
    popup->CountdownText = Label(countdown->transform(), "Time", {0, -14}, {190, 50}, 40, {}, "10:00");
    popup->FreeBtn = &ButtonAd::VideoButton(c, "Free", {115, -270}, {170, 96}, "LuckySpin_txtFree", [popup] {
                          popup->OnClickFree();
                      })->gameObject();
    // Right of the wheel's figure, which stands at the wheel's lower left.
    popup->wonBanner = WonBanner::Build(c, {35, -172});
    popup->coinGeneration = DailyLayout::Flight(f.root->transform(), "CoinGeneration", coins, 10);
    popup->candyGeneration = DailyLayout::Flight(f.root->transform(), "CandyGeneration", candies, 5, "IconCandy");
    popup->Overlay = DailyLayout::Blocker(f.root->transform(), "Overlay");
    popup->Execute();
    return popup;
}

void LuckySpinPopup::Execute() {
    const LuckySpinResources& res = LuckySpinResources::Current();
    if (!Spin) return;
    Spin->ranges = res.Ranges();
    Spin->timing = res.Timing;
    std::vector<vd::Transform*> places;
    // After a failed load the catalogue has no segments: the items then keep their default content
    // but are still laid out, and the wheel gets no ranges to draw from.
    for (size_t i = 0; i < LuckySpinItems.size(); ++i) {
        if (i < res.Segments.size()) LuckySpinItems[i]->Use(res.Segments[i]);
        places.push_back(&LuckySpinItems[i]->transform());
    }
    Spin->Layout(places, radian);
}

void LuckySpinPopup::BeforeShow() {
    Reset();
    Play("idle");
}

// Ends the ticking of the text; the cooldown itself is worked out from the stored time and needs
// no window.
void LuckySpinPopup::BeforeDismiss() { StopCountdown(); }

void LuckySpinPopup::Play(const std::string& pose) {
    pose_ = pose;
    DailyLayout::PlayWheelPose(SpinFigure, pose);
    if (!SpinSkeleton) return;
    vd::Tweens::Kill(SpinSkeleton);
    SpinSkeleton->SetLocalScale({1, 1, 1});
    if (pose == "attack")
        vd::Tweens::DOScale(*SpinSkeleton, 1.12f, 0.15f)->SetLoops(-1, vd::LoopType::Yoyo)->SetLink(&gameObject());
    else if (pose == "done") vd::Tweens::DOPunchScale(*SpinSkeleton, {0.35f, 0.35f, 0}, 0.6f)->SetLink(&gameObject());
}

// Clears the flag and cancels the waiting call. The address of `countdownTarget_` identifies that
// call; its value is not used.
void LuckySpinPopup::StopCountdown() {
    counting_ = false;
    vd::Tweens::Kill(&countdownTarget_);
}

void LuckySpinPopup::Reset() {
    // Reset runs at each showing and after each spin, so an earlier countdown is ended first;
    // otherwise two chains of calls could run side by side.
    StopCountdown();
    SecondsRemaining = LuckySpinDatas::SecondsRemaining();
    if (SecondsRemaining > 0) {
        ShowSpinBtn(false);
        // Set before the call, since Countdown returns at once without it.
        counting_ = true;
        Countdown();
        return;
    }
    ShowSpinBtn(true);
}

void LuckySpinPopup::ShowSpinBtn(bool show) {
    if (SpinNowBtn) SpinNowBtn->SetActive(show);
    if (CountdownBtn) CountdownBtn->SetActive(!show);
    if (FreeBtn) FreeBtn->SetActive(!show);
}

void LuckySpinPopup::Countdown() {
    if (!counting_) return;
    // Read from the clock each second rather than counted down, so a frame hitch or a
    // moved clock cannot leave the text behind the real cooldown.
    SecondsRemaining = LuckySpinDatas::SecondsRemaining();
    if (SecondsRemaining <= 0) {
        StopCountdown();
        ShowSpinBtn(true);
        return;
    }
    if (CountdownText) CountdownText->text = WheelCooldown::Format(SecondsRemaining);
    // Each pass books the next one a second later, under its own target so that StopCountdown can
    // cancel it without touching the window's other tweens.
    After(
        1, [this] { Countdown(); }, true)
        ->SetTarget(&countdownTarget_);
}

void LuckySpinPopup::OnClickSpinNow() {
    if (busy_ || LuckySpinDatas::SecondsRemaining() > 0) return;
    OnSpin([] {
        Data::Set(keys::LuckySpinTimeStart, Data::FormatDateTime(vd::Clock::Now()));
        EventController::LuckySpinChanged.Raise();
        // A second notice when the cooldown ends, for the badges.
        vd::Tweens::DelayedCall(
            static_cast<float>(LuckySpinResources::Current().CooldownSeconds),
            [] { EventController::LuckySpinChanged.Raise(); }, true);
    });
}

void LuckySpinPopup::OnClickFree() {
    if (busy_ || !BaseAdsManager::Instance()) return;
    // The spin waits for the video's reward, and OnSpin checks `busy_` again at that point. The
    // empty action leaves the stored start time alone.
    BaseAdsManager::Instance()->ShowRewardAds(BaseAdsManager::RewardType::GetMoney, [this] { OnSpin({}); });
}

void LuckySpinPopup::OnSpin(std::function<void()> action) {
    if (busy_ || !Spin) return;
    busy_ = true;
    if (wonBanner) wonBanner->Hide();
    // No spin control while the wheel turns and pays; Reset brings the right one back.
    if (SpinNowBtn) SpinNowBtn->SetActive(false);
    if (FreeBtn) FreeBtn->SetActive(false);
    SoundController::PlayOnceStatic(SoundType::LuckySpinRotate);
    if (Overlay) Overlay->SetActive(true);
    Play("attack");
    const int index = Spin->Spin([this, action = std::move(action)](int won) {
        if (Overlay) Overlay->SetActive(false);
        Play("done");
        const LuckySpinItem& prize = *LuckySpinItems[static_cast<size_t>(won)];
        if (wonBanner)
            wonBanner->Show(
                prize.LuckySpinType == ::LuckySpinType::Candy ? "LuckySpin_txtWonCandies" : "LuckySpin_txtWonCoins",
                prize.Value);
        GenerateBonus(*LuckySpinItems[static_cast<size_t>(won)], [this, action] {
            Play("idle");
            busy_ = false;
            if (action) action();
            Reset();
        });
    });
    if (index < 0) {  // nothing drawn: the wheel has no segments
        if (Overlay) Overlay->SetActive(false);
        Play("idle");
        busy_ = false;
        Reset();
    }
}

void LuckySpinPopup::GenerateBonus(LuckySpinItem& item, std::function<void()> action) {
    if (item.LuckySpinType == ::LuckySpinType::Candy) GenerateCandy(item, std::move(action));
    else GenerateCoin(item, std::move(action));
}

namespace {
// Pays `value` with a flight: one unit per landed piece, the exact total at the end.
void Pay(CoinGeneration* flight, const keys::IntKey& total, int value, vd::GameObject* from,
         std::function<void()> action) {
    const keys::IntKey* key = &total;  // a key of the table: it outlives the flight
    // The end total is fixed before the flight. With 100 stored, 300 won and ten pieces landing,
    // the counter climbs to 110 and the last step writes 400, so the number of pieces need not
    // match the prize.
    const int final = Data::Get(*key) + value;
    // Without a flight the prize is paid at once. The action must still run, as it is what clears
    // `busy_` in OnSpin.
    if (!flight) {
        Data::Set(*key, final);
        if (action) action();
        return;
    }
    flight->GenerateCoin([key] { Data::Set(*key, Data::Get(*key) + 1); },
                         [final, key, action] {
                             Data::Set(*key, final);
                             if (action) action();
                         },
                         from);
}
}  // namespace

void LuckySpinPopup::GenerateCoin(LuckySpinItem& item, std::function<void()> action) {
    Pay(coinGeneration, keys::CoinTotal, item.Value, item.Image ? &item.Image->gameObject() : nullptr,
        std::move(action));
}

void LuckySpinPopup::GenerateCandy(LuckySpinItem& item, std::function<void()> action) {
    // One candy flies per candy won.
    if (candyGeneration) candyGeneration->SetNumberCoin(item.Value);
    Pay(candyGeneration, keys::TotalGoldMedal, item.Value, item.Image ? &item.Image->gameObject() : nullptr,
        std::move(action));
}
