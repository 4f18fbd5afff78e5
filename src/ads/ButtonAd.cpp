#include "ads/ButtonAd.h"

#include "data/EventController.h"

void ButtonAd::Awake() {
    EventController::AdsRewardRequested.Attach(this, &ButtonAd::ShowLoading);
    EventController::AdsRewardLoaded.Attach(this, &ButtonAd::HideLoading);
}

void ButtonAd::Start() { HideLoading(); }

void ButtonAd::OnDestroy() {
    EventController::AdsRewardRequested.Detach(this, &ButtonAd::ShowLoading);
    EventController::AdsRewardLoaded.Detach(this, &ButtonAd::HideLoading);
}

void ButtonAd::ShowLoading() {
    if (loadingImage) loadingImage->SetActive(true);
    if (buttonCustom) buttonCustom->canClick = false;
}

void ButtonAd::HideLoading() {
    if (loadingImage) loadingImage->SetActive(false);
    if (buttonCustom) buttonCustom->canClick = true;
}
