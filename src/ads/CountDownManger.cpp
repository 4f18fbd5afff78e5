/*
 * Runs a timer from MaxTime down to zero, showing the widget near the end, and then asks the ads
 * manager for an interstitial, which its pacing may decline. StartCountDown arms it and
 * StopCountDown disarms it; reaching zero also disarms it, so one start gives at most one request.
 */
#include "ads/CountDownManger.h"

#include <algorithm>
#include <cmath>

#include "ads/BaseAdsManager.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

void CountDownManger::Awake() {
    if (!countDown) return;
    if (vd::Transform* t = countDown->transform().Find("Image/CountDown"))
        TimerText = t->gameObject().GetComponent<vd::Text>();
    if (vd::Transform* t = countDown->transform().Find("Filled")) ImageFill = t->gameObject().GetComponent<vd::Image>();
}

void CountDownManger::Start() {
    if (countDown) countDown->SetActive(false);
    Timer = MaxTime;
}

void CountDownManger::StartCountDown() {
    CountDownFlag = true;
    Timer = MaxTime;
}

void CountDownManger::StopCountDown() {
    CountDownFlag = false;
    if (countDown) countDown->SetActive(false);
}

void CountDownManger::Update() {
    if (!CountDownFlag) return;
    Timer -= vd::Time::deltaTime();
    if (Timer >= 0 && Timer < 6) {
        if (countDown) countDown->SetActive(true);
        // With OnUITime 5 the fill is 0 at 5 seconds, (5 - 3) / 4 = 0.5 at 3 and full from 1
        // second down. The clamp keeps it at 0 between 6 and 5 seconds, when the widget already
        // shows.
        if (ImageFill) ImageFill->fillAmount = std::clamp((OnUITime - Timer) / (OnUITime - 1), 0.0f, 1.0f);
        if (TimerText) TimerText->text = std::to_string(static_cast<int>(std::trunc(Timer)));
    }
    if (Timer < 0) {
        if (TimerText) TimerText->text.assign(1, '0');
        if (countDown) countDown->SetActive(false);
        if (BaseAdsManager::Instance()) BaseAdsManager::Instance()->GameStartShowInterstitial();
        CountDownFlag = false;
    }
}
