// The lucky spin window: the eight-segment wheel, its pointer, the spin
// button and, after a paid spin, a ten-minute countdown in its place. A spin
// turns the wheel for three seconds so that the drawn segment stops under the
// pointer, then pays it with a flight of coins into the coin counter or of
// candies into the candy counter. The paid spin stores its time so the
// cooldown runs on while the window is closed; the free spin (offered for a
// rewarded video while the wheel cools down) pays the same and leaves the
// cooldown as it is.
#pragma once

#include <functional>
#include <vector>

#include "daily/LuckySpinItem.h"
#include "daily/PrizeWheel.h"
#include "platform/ActorLook.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "ui/CoinGeneration.h"
#include "ui/Popup.h"
#include "ui/WonBanner.h"

class LuckySpinPopup : public Popup {
public:
    vd::GameObject* SpinNowBtn = nullptr;
    vd::GameObject* CountdownBtn = nullptr;
    vd::GameObject* FreeBtn = nullptr;  // the free spin for a video, shown while cooling down
    vd::Text* CountdownText = nullptr;
    PrizeWheel* Spin = nullptr;
    std::vector<LuckySpinItem*> LuckySpinItems;  // wheel order
    float radian = 150;
    CoinGeneration* coinGeneration = nullptr;
    CoinGeneration* candyGeneration = nullptr;
    vd::GameObject* Overlay = nullptr;
    WonBanner* wonBanner = nullptr;         // names the prize when the wheel stops
    vd::ActorLook* SpinFigure = nullptr;    // the wheel's character beside it, posed with the hub
    vd::Transform* SpinSkeleton = nullptr;  // the hub's mascot: idle, attack while turning, done on a win
    int SecondsRemaining = 0;

    static Popup* Create(vd::Transform& parent);

    void BeforeShow() override;
    void BeforeDismiss() override;
    // Fills the segments from the catalogue and lays them on the wheel.
    void Execute();
    // Spin button or countdown, from the stored time of the last paid spin.
    void Reset();
    void ShowSpinBtn(bool show);
    void Countdown();
    void OnClickSpinNow();
    void OnClickFree();
    // Turns the wheel and pays the prize; `action` runs once the prize has landed. Does nothing
    // while the wheel turns or pays.
    void OnSpin(std::function<void()> action);
    void GenerateBonus(LuckySpinItem& item, std::function<void()> action);
    void GenerateCoin(LuckySpinItem& item, std::function<void()> action);
    void GenerateCandy(LuckySpinItem& item, std::function<void()> action);
    // Busy from the press until the prize has landed.
    bool busy() const { return busy_; }
    // The name of the mascot's pose: "idle", "attack" or "done".
    const std::string& pose() const { return pose_; }

private:
    void Play(const std::string& pose);
    void StopCountdown();
    bool busy_ = false;
    bool counting_ = false;
    std::string pose_ = "idle";
    int countdownTarget_ = 0;  // tween target of the repeating countdown
};
