// The Thanksgiving wheel: eight prizes (coins, event turkeys and the event's
// lucky-spin hero skin) on the game's prize wheel, one spin every ten minutes
// ("1/1" with a spin button, or "0/1" with the minutes and seconds left), and
// a free spin offered while it cools down. Turkeys won here are committed at
// once. A drawn skin the player already owns pays the first prize instead.
// The wait is counted from the stored spin time it shares with the everyday
// wheel. TGLuckySpinItem is one prize; TGLuckySpinGiftPopup hands the skin
// over; TGLuckySpinButton opens the wheel while Thanksgiving runs.
#pragma once

#include <functional>
#include <vector>

#include "daily/PrizeWheel.h"
#include "platform/ActorLook.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/Text.h"
#include "ui/CoinGeneration.h"
#include "ui/Popup.h"
#include "ui/WonBanner.h"

enum class TGLuckySpinType : int32_t { Coin = 0, Skin = 1, Turkey = 2 };

class TGLuckySpinItem : public vd::Component {
public:
    TGLuckySpinType LuckySpinType = TGLuckySpinType::Coin;
    int Value = 0;
    ProbabilityRange Range;
    std::string Coin = "IconCoin", Turkey = "Turkey", Skin = "Hero_Hero14";
    vd::Image* Image = nullptr;
    vd::Text* Text = nullptr;

    // Shows the prize: its picture (coins 0.7, skin 0.7, turkeys 0.9 of the slot) and its text.
    void Setup();
};

class TGLuckySpinPopup : public Popup {
public:
    static constexpr int kCooldownSeconds = 600;

    vd::GameObject* SpinNowBtn = nullptr;
    vd::GameObject* SpinFreeBtn = nullptr;
    vd::GameObject* CountdownBtn = nullptr;
    vd::Text* CountdownText = nullptr;
    vd::ActorLook* SpinFigure = nullptr;    // the wheel's character beside it, posed with the hub
    vd::Transform* SpinSkeleton = nullptr;  // the hub's character: idle, attack while turning, done on a win
    PrizeWheel* Spin = nullptr;
    std::vector<TGLuckySpinItem*> LuckySpinItems;
    float radian = 150;
    CoinGeneration* coinGeneration = nullptr;
    CoinGeneration* TurkeyGeneration = nullptr;
    vd::GameObject* Overlay = nullptr;
    WonBanner* wonBanner = nullptr;  // names the prize when the wheel stops
    vd::Text* CountText = nullptr;
    vd::Text* turkeyText = nullptr;
    int count = 0;

    void BeforeShow() override;
    void BeforeDismiss() override;
    // Lays the prizes around the wheel and shows them.
    void Execute();
    void ShowSpinBtn(bool show);
    void Countdown();
    void OnClickSpinNow();
    void OnClickFree();
    void OnSpin(std::function<void()> action, int forced = -1);
    void GenerateBonus(TGLuckySpinItem& item, std::function<void()> action);
    void GenerateCoin(TGLuckySpinItem& item, std::function<void()> action);
    void GenerateTurkey(TGLuckySpinItem& item, std::function<void()> action);
    bool busy() const { return busy_; }
    const std::string& pose() const { return pose_; }

    static Popup* Build(vd::Transform& parent);

private:
    void Play(const std::string& pose);
    void StopCountdown();
    bool busy_ = false;
    bool counting_ = false;
    std::string pose_ = "idle";
    int countdownTarget_ = 0;
};

// Shown when the wheel gives a skin: before it shows, the first lucky-spin skin not yet owned
// (hero's before princess's) is owned, worn, and drawn in the window.
class TGLuckySpinGiftPopup : public Popup {
public:
    void BeforeShow() override;
    static Popup* Build(vd::Transform& parent);

    vd::Image* figure = nullptr;
};

// The wheel's button: there only when Thanksgiving runs as it is created.
class TGLuckySpinButton : public vd::Component {
public:
    void OnClick();

protected:
    void Awake() override;
};
