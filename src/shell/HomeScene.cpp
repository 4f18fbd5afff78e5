#include "shell/HomeScene.h"

#include <utility>

#include "level/GameScene.h"
#include "level/LevelText.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/GameHost.h"
#include "platform/SceneManager.h"
#include "ui/CoinTotal.h"
#include "ui/SoundController.h"
#include "ui/UiFactory.h"

void HomeScene::Build() {
    if (!SoundController::Instance()) vd::GameObject::Create("SoundController")->AddComponent<SoundController>();
    vd::GameObject* cam = vd::GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<vd::Camera>();

    vd::GameObject* canvasObject = vd::GameObject::Create("HomeCanvas");
    canvasObject->AddComponent<vd::Canvas>()->sortingOrder = 0;
    vd::Transform& ui = canvasObject->transform();
    UiFactory::Panel(ui, "Background", {0, 0}, vd::Canvas::referenceResolution, "Background_Home")->raycastTarget = false;
    UiFactory::Label(ui, "Title", {0, 260}, {500, 120}, 84, {}, "Valdrune");
    vd::Text* level = UiFactory::Label(ui, "LevelText", {0, 150}, {400, 70}, 44, "Level_txtLevel");
    level->gameObject().AddComponent<LevelText>()->level = level->gameObject().GetComponent<vd::LocalizationLabel>();
    // The hero and the princess waiting on either side of home.
    for (const auto& [name, x] : {std::pair{"Hero", -165.0f}, std::pair{"Princess", 165.0f}}) {
        vd::Image* figure = UiFactory::Panel(ui, name, {x, -70}, {150, 200}, name);
        figure->preserveAspect = true;
        figure->raycastTarget = false;
    }
    UiFactory::Button(ui, "BtnStart", {0, -250}, {320, 110}, "ButtonGreen", "Home_txtStart",
                      [] { vd::SceneManager::LoadScene(GameScene::kName); });

    vd::Image* counter = UiFactory::Panel(ui, "CoinTotal", {150, 420}, {200, 64}, "", {0, 0, 0, 0.45f});
    UiFactory::Panel(counter->transform(), "Icon", {-70, 0}, {56, 56}, "IconCoin");
    counter->gameObject().AddComponent<CoinTotal>()->text =
        UiFactory::Label(counter->transform(), "Value", {25, 0}, {140, 56}, 36, {});
}

void HomeScene::Register(vd::GameHost& host, int buildIndex) {
    host.RegisterScene(kName, buildIndex, [] { Build(); });
}
