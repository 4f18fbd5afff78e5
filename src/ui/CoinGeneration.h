// The flying-coin reward: coins burst from a point one after another at short
// random intervals, scatter a little, then fly into the coin counter. The
// caller counts the landings: moveOneCoinDone runs per landed coin (the
// counter ticks up by one), moveAllCoinDone after the last (the caller sets
// the exact total there). An overlay blocks the screen while coins fly.
#pragma once

#include <functional>

#include "platform/Component.h"
#include "platform/Ease.h"
#include "platform/GameObject.h"
#include "platform/Tween.h"

class CoinGeneration : public vd::Component {
public:
    vd::GameObject* overlay = nullptr;
    // Builds one flying coin under `parent`; by default a coin icon.
    std::function<vd::GameObject*(vd::Transform& parent)> coinTemplate;
    vd::GameObject* from = nullptr;
    vd::GameObject* to = nullptr;
    int numberCoin = 10;
    int delay = 60;  // milliseconds, exclusive upper bound of the wait before each coin
    float durationNear = 0.25f;
    float durationTarget = 0.6f;
    vd::Ease easeNear = vd::Ease::OutQuad;
    vd::Ease easeTarget = vd::Ease::InQuad;
    float scale = 1;
    // Radius of the scatter around the start, in the units of the coins' space.
    float nearRadius = 1;
    int numberCoinMoveDone = 0;
    std::function<void()> moveOneCoinDone;
    std::function<void()> moveAllCoinDone;

    // Starts a flight and returns at once. Null objects and a negative count keep the stored ones.
    void GenerateCoin(std::function<void()> oneDone, std::function<void()> allDone,
                      vd::GameObject* fromObject = nullptr, vd::GameObject* toObject = nullptr, int count = -1);
    void SetNumberCoin(int n) { numberCoin = n; }
    void SetFrom(vd::GameObject* o) { from = o; }
    void SetTo(vd::GameObject* o) { to = o; }
    void MoveCoin(vd::GameObject* coin);
    vd::TweenPtr MoveToNear(vd::GameObject* coin);
    vd::TweenPtr MoveToTarget(vd::GameObject* coin);
    vd::TweenPtr MoveTo(vd::Vec3 endValue, vd::GameObject* coin, float duration, vd::Ease ease);
    // Coins made and not yet landed.
    int CoinsInFlight() const { return inFlight_; }

protected:
    void Start() override;

private:
    void Spawn(int index, int flight);
    int flight_ = 0;
    int inFlight_ = 0;
};
