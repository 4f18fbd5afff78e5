#include "shell/LoadingScene.h"

#include <utility>

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/GameHost.h"
#include "shell/HomeBackdrop.h"
#include "shell/LoadingController.h"
#include "shell/UiFigure.h"
#include "ui/UiFactory.h"

namespace {

using UiFactory::Label;
using UiFactory::Panel;

// One progress bar: the trough and its fill, which grows from the left.
vd::Image* Bar(vd::Transform& parent, const char* name, vd::Color fill) {
    vd::Image* trough = Panel(parent, name, {0, -330}, {400, 44}, "ProgressBarBg");
    trough->raycastTarget = false;
    // The fill leaves a margin of 8 at each end of the trough and 7 above and below.
    vd::Image* bar = Panel(trough->transform(), "Fill", {0, 0}, {384, 30}, "ProgressBarFill", fill);
    bar->fillMethod = vd::FillMethod::Horizontal;
    bar->fillAmount = 0;
    bar->raycastTarget = false;
    // The caller gets the fill, not the trough, because the controller animates its fillAmount
    // from 0 to 1.
    return bar;
}

vd::GameObject* Backdrop(vd::Transform& parent, const char* name, const char* sprite, vd::Color tint) {
    vd::Image* b = Panel(parent, name, {0, 0}, vd::Canvas::referenceResolution, sprite, tint);
    b->raycastTarget = false;
    UiFactory::Cover(*b);
    return &b->gameObject();
}

}  // namespace

void LoadingScene::Build() {
    vd::GameObject* cam = vd::GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<vd::Camera>();

    vd::GameObject* canvasObject = vd::GameObject::Create("LoadingCanvas");
    canvasObject->AddComponent<vd::Canvas>()->sortingOrder = 0;
    vd::Transform& ui = canvasObject->transform();
    HomeBackdrop::Build(ui, "Background");
    vd::GameObject* halloween = Backdrop(ui, "BackgroundHalloween", "Background_Halloween", vd::Color::White());
    // The harvest season: the forest in the warm light of autumn.
    vd::GameObject* tg = Backdrop(ui, "BackgroundTG", "BackgroundTG", vd::Color::White());

    Label(ui, "Title", {0, 250}, {520, 130}, 96, {}, "Valdrune");
    Label(ui, "Tagline", {0, 160}, {500, 50}, 28, "Loading_txtTagline");
    for (const auto& [name, x] : {std::pair{"Hero", -120.0f}, std::pair{"Princess", 120.0f}}) {
        UiFigure(ui, name, {x, -90}, {170, 230});
    }

    vd::GameObject* controllerObject = vd::GameObject::Create("LoadingController");
    controllerObject->SetActive(false);
    auto* lc = controllerObject->AddComponent<LoadingController>();
    lc->progressNormal = Bar(ui, "ProgressNormal", {0.45f, 0.85f, 0.35f, 1});
    lc->progressHalloween = Bar(ui, "ProgressHalloween", {1.0f, 0.55f, 0.1f, 1});
    lc->progressTG = Bar(ui, "ProgressTG", {0.85f, 0.45f, 0.2f, 1});
    lc->backgroundHalloween = halloween;
    lc->backgroundTG = tg;
    Label(ui, "Loading", {0, -385}, {400, 44}, 26, "Loading_txtLoading");
    controllerObject->SetActive(true);
}

void LoadingScene::Register(vd::GameHost& host, int buildIndex) {
    host.RegisterScene(kName, buildIndex, [] { Build(); });
}
