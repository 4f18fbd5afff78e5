#include "ads/ButtonAd.h"

#include <algorithm>

#include "data/EventController.h"
#include "platform/Graphics.h"
#include "ui/UiFactory.h"

void ButtonAd::Awake() {
    Listen(EventController::AdsRewardRequested, [this] { ShowLoading(); });
    Listen(EventController::AdsRewardLoaded, [this] { HideLoading(); });
}

void ButtonAd::Start() { HideLoading(); }

void ButtonAd::ShowLoading() {
    if (loadingImage) loadingImage->SetActive(true);
    if (buttonCustom) buttonCustom->canClick = false;
}

void ButtonAd::HideLoading() {
    if (loadingImage) loadingImage->SetActive(false);
    if (buttonCustom) buttonCustom->canClick = true;
}

ButtonCustom* ButtonAd::VideoButton(vd::Transform& parent, const std::string& name, vd::Vec2 at, vd::Vec2 size,
                                    const std::string& term, std::function<void()> onClick) {
    ButtonCustom* b = UiFactory::Button(parent, name, at, size, "ButtonOrange", term, std::move(onClick));
    const float icon = size.y * 0.46f;
    UiFactory::Panel(b->transform(), "Video", {-size.x / 2 + icon * 0.5f + 12, 0}, {icon, icon}, "IconVideo");
    // The caption moves clear of the video icon. Its rectangle is the space right of the icon, so
    // a long translation is shrunk to fit there instead of running over the button's edge, while
    // a short one keeps the button's usual size.
    const float fontSize = size.y * 0.42f;
    const float captionLeft = -size.x / 2 + icon + 16, captionRight = size.x / 2 - 10;
    for (vd::Transform* child : b->transform().children())
        if (child->gameObject().name == "Text") {
            child->SetLocalPosition({(captionLeft + captionRight) / 2, 0, 0});
            if (auto* rect = child->gameObject().GetComponent<vd::RectTransform>())
                rect->sizeDelta.x = captionRight - captionLeft;
            if (auto* text = child->gameObject().GetComponent<vd::Text>()) text->fontSize = fontSize;
        }
    vd::Text* loading = UiFactory::Label(b->transform(), "Loading", {size.x / 2 - icon * 0.5f - 8, 0}, {icon, icon},
                                         icon * 0.9f, {}, "...");
    auto* ad = b->gameObject().AddComponent<ButtonAd>();
    ad->buttonCustom = b;
    ad->loadingImage = &loading->gameObject();
    return b;
}
