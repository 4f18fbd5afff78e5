#include "ui/WonBanner.h"

#include "platform/GameObject.h"
#include "platform/Localization.h"
#include "ui/UiFactory.h"

void WonBanner::Show(const std::string& term, int value) {
    if (!text) return;
    if (hide_) hide_->Kill();
    text->text = vd::Localization::GetTerm(term, {{"VALUE", std::to_string(value)}});
    gameObject().SetActive(true);
    vd::Tweens::Kill(&transform(), true);
    transform().SetLocalScale({1, 1, 1});
    vd::Tweens::DOPunchScale(transform(), {0.15f, 0.15f, 0}, 0.35f, 6, 1);
    hide_ = After(showFor, [this] { Hide(); });
}

void WonBanner::Hide() {
    if (hide_) hide_->Kill();
    hide_ = nullptr;
    gameObject().SetActive(false);
}

bool WonBanner::Shown() const { return gameObject().activeSelf(); }

void WonBanner::OnDisable() {
    if (hide_) hide_->Kill();
    hide_ = nullptr;
    vd::Tweens::Kill(&transform(), true);
    transform().SetLocalScale({1, 1, 1});
}

WonBanner* WonBanner::Build(vd::Transform& parent, vd::Vec2 at) {
    vd::Image* plate = UiFactory::Panel(parent, "WonBanner", at, {330, 70}, "CounterBgSolid");
    plate->raycastTarget = false;
    auto* banner = plate->gameObject().AddComponent<WonBanner>();
    banner->text = UiFactory::Label(plate->transform(), "Text", {0, 1}, {314, 58}, 28, {});
    banner->text->bold = true;
    banner->text->outlineWidth = 2;
    banner->text->color = {1, 0.86f, 0.25f, 1};
    plate->gameObject().SetActive(false);
    return banner;
}
