/*
 * Runs a flight of reward coins as a chain of callbacks. GenerateCoin stores the callbacks and
 * settings and starts Spawn, which makes one coin after a random wait and then calls itself for
 * the next index. Each coin goes through MoveToNear and then MoveToTarget, and its landing
 * advances numberCoinMoveDone, which decides when the flight ends. flight_ numbers the flights, so
 * that launches left waiting from an older one drop out.
 */
#include "ui/CoinGeneration.h"

#include <cmath>

#include "platform/Graphics.h"
#include "platform/Random.h"
#include "platform/Tweens.h"
#include "ui/SoundController.h"

void CoinGeneration::Start() {
    if (overlay) overlay->SetActive(false);
}

void CoinGeneration::GenerateCoin(std::function<void()> oneDone, std::function<void()> allDone,
                                  vd::GameObject* fromObject, vd::GameObject* toObject, int count) {
    moveOneCoinDone = std::move(oneDone);
    moveAllCoinDone = std::move(allDone);
    if (fromObject) from = fromObject;
    if (toObject) to = toObject;
    if (count >= 0) numberCoin = count;
    numberCoinMoveDone = 0;
    if (overlay) overlay->SetActive(true);
    // The new number must be set before Spawn, as waiting launches compare theirs with it.
    ++flight_;
    Spawn(0, flight_);
}

void CoinGeneration::Spawn(int index, int flight) {
    // Coins leave one after another; a newer flight stops the launches of an older one.
    while (index < numberCoin && flight == flight_) {
        // With delay 60 the wait is 0 to 59 ms; a wait of 0 launches within this same call.
        const int waitMs = delay > 0 ? vd::Random::Range(0, delay) : 0;
        auto make = [this, index, flight] {
            // Checked again because a newer flight may have begun during the wait.
            if (flight != flight_) return;
            vd::GameObject* coin = nullptr;
            if (coinTemplate) {
                coin = coinTemplate(transform());
            } else {
                coin = vd::GameObject::Create("Coin", &transform());
                coin->AddComponent<vd::RectTransform>()->sizeDelta = {56, 56};
                coin->AddComponent<vd::Image>()->sprite = "IconCoin";
            }
            coin->transform().SetLocalScale({scale, scale, scale});
            // Placed before MoveCoin, since MoveToNear scatters around the coin's current
            // position.
            if (from) coin->transform().SetPosition(from->transform().position());
            ++inFlight_;
            MoveCoin(coin);
            Spawn(index + 1, flight);
        };
        if (waitMs == 0) {
            make();
            return;
        }
        After(static_cast<float>(waitMs) / 1000.0f, make);
        return;
    }
}

void CoinGeneration::MoveCoin(vd::GameObject* coin) {
    SoundController::PlayOnceStatic(SoundType::CoinMove);
    MoveToNear(coin)->OnComplete([this, coin] {
        MoveToTarget(coin)->OnComplete([this, coin] {
            ++numberCoinMoveDone;
            --inFlight_;
            vd::GameObject::Destroy(coin);
            if (moveOneCoinDone) moveOneCoinDone();
            if (numberCoinMoveDone >= numberCoin) {
                if (moveAllCoinDone) moveAllCoinDone();
                if (overlay) overlay->SetActive(false);
            }
        });
    });
}

vd::TweenPtr CoinGeneration::MoveToNear(vd::GameObject* coin) {
    // A uniform point in the disc around the start.
    const float angle = vd::Random::Range(0.0f, 2 * 3.14159265f);
    // The square root keeps the density even: a draw of 0.25 gives half the radius, and that inner
    // disc holds a quarter of the area.
    const float r = std::sqrt(vd::Random::Value()) * nearRadius;
    vd::Vec3 p = coin->transform().position();
    p.x += std::cos(angle) * r;
    p.y += std::sin(angle) * r;
    return MoveTo(p, coin, durationNear, easeNear);
}

vd::TweenPtr CoinGeneration::MoveToTarget(vd::GameObject* coin) {
    // Read when the second leg starts. Without a target the coin stays in place, but the tween
    // still completes and the landing counts.
    const vd::Vec3 target = to ? to->transform().position() : coin->transform().position();
    return MoveTo(target, coin, durationTarget, easeTarget);
}

vd::TweenPtr CoinGeneration::MoveTo(vd::Vec3 endValue, vd::GameObject* coin, float duration, vd::Ease ease) {
    return vd::Tweens::DOMove(coin->transform(), endValue, duration)->SetEase(ease);
}
