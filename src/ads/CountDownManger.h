// The in-level countdown: while a level is played it counts down a fixed play
// time, shows a closing countdown widget for the last seconds and at zero asks
// for one interstitial. The level flow restarts it on every load and stops it
// at every win or loss.
#pragma once

#include "platform/Component.h"
#include "platform/Graphics.h"
#include "platform/Text.h"

class CountDownManger : public vd::Component {
public:
    vd::GameObject* countDown = nullptr;  // the widget: "Image/CountDown" (text) and "Filled" (image)
    float MaxTime = 60;
    float OnUITime = 5;
    float Timer = 0;
    vd::Text* TimerText = nullptr;
    vd::Image* ImageFill = nullptr;
    bool CountDownFlag = false;

    void StartCountDown();
    void StopCountDown();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
};
