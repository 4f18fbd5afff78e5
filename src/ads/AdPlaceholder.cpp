#include "ads/AdPlaceholder.h"

#include <cmath>
#include <string>

#include "platform/AdFill.h"
#include "platform/Canvas.h"
#include "platform/PointerInput.h"
#include "platform/SimulatedAdNetwork.h"
#include "ui/UiFactory.h"

AdPlaceholder* AdPlaceholder::Install() {
    vd::GameObject* o = vd::GameObject::Create("AdPlaceholder");
    o->AddComponent<vd::Canvas>()->sortingOrder = 1000;
    vd::GameObject::DontDestroyOnLoad(o);
    auto* ad = o->AddComponent<AdPlaceholder>();

    vd::Image* screen = UiFactory::Panel(o->transform(), "Screen", {0, 0}, vd::Canvas::referenceResolution, "",
                                         {0.1f, 0.12f, 0.2f, 0.96f});
    screen->gameObject().AddComponent<ButtonCustom>()->onClick = [ad] {
        if (ad->TakesTaps()) vd::SimulatedAdNetwork::ClickOnScreen();
    };
    UiFactory::Fill(screen->transform());  // a full-screen ad covers the whole screen
    ad->txtScreen = UiFactory::Label(screen->transform(), "Text", {0, 40}, {500, 200}, 40, {});
    UiFactory::Label(screen->transform(), "Title", {0, 200}, {500, 80}, 48, "Ad_txtPlaceholder");
    UiFactory::Button(screen->transform(), "Close", {190, 400}, {140, 70}, "ButtonGrey", "Ad_txtClose",
                      [ad] {
                          if (ad->TakesTaps()) vd::SimulatedAdNetwork::CloseOnScreen();
                      })
        ->transform()
        .SetAnchors({1, 1}, {1, 1});  // in the top right corner
    ad->screen = &screen->gameObject();
    ad->screen->SetActive(false);

    vd::Image* banner = UiFactory::Panel(o->transform(), "Banner", {0, -440}, {540, 80}, "", {0.95f, 0.95f, 0.9f, 1});
    banner->transform().SetAnchors(UiFactory::kBottom, UiFactory::kBottom);  // on the screen's bottom edge
    banner->gameObject().AddComponent<ButtonCustom>()->onClick = [] {
        if (vd::SimulatedAdNetwork* n = vd::SimulatedAdNetwork::VisibleBanner()) n->ClickBanner();
    };
    vd::Text* t = UiFactory::Label(banner->transform(), "Text", {0, 0}, {520, 70}, 30, "Ad_txtPlaceholder");
    t->color = {0.2f, 0.2f, 0.3f, 1};
    ad->banner = &banner->gameObject();
    ad->banner->SetActive(false);
    return ad;
}

void AdPlaceholder::Update() {
    const vd::SimulatedAdNetwork::Screen s = vd::SimulatedAdNetwork::OnScreen();
    const bool showing = s.network != nullptr;
    if (screen->activeSelf() != showing) screen->SetActive(showing);
    // Runs after this frame's presses and releases were handed out, so a press still held
    // when the deaf second ends keeps the ad deaf until it is let go.
    const vd::PointerInput* input = vd::PointerInput::Current();
    const bool held = input && (input->down() || input->held());
    if (!showing) takesTaps_ = false;
    else if (s.kind != vd::AdKind::Interstitial)
        takesTaps_ = true;  // a rewarded video opens because the player asked for it
    else takesTaps_ = s.secondsShown >= kDeafSeconds && (takesTaps_ || !held);
    if (showing && txtScreen) {
        const int left = static_cast<int>(std::ceil(std::max(0.0, s.secondsLeft)));
        txtScreen->text = std::string(vd::AdKindName(s.kind)) + "  " + std::to_string(left) + " s";
    }
    const bool bannerOn = vd::SimulatedAdNetwork::VisibleBanner() != nullptr;
    if (banner->activeSelf() != bannerOn) banner->SetActive(bannerOn);
}
