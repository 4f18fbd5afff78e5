/*
 * Builds the play scene in code: cameras, the root that levels are installed under, backdrops, the
 * screen fade, the objective line and the controller that works with them. The order matters,
 * because the controller's object is kept inactive while it receives pointers to everything made
 * before it, and is switched on last. Register hands the builder to the host, which runs it to
 * create the scene.
 */
#include "level/GameScene.h"

#include "common/CountDownManger.h"
#include "level/DataBridge.h"
#include "level/GameController.h"
#include "level/LevelHud.h"
#include "level/LevelPrefabs.h"
#include "level/LevelRoot.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/GameHost.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/LocalizationLabel.h"
#include "platform/Text.h"
#include "ui/SoundController.h"

void GameScene::Build() {
    LevelLayers::ApplyCollisionMatrix();
    // The sound controller and the data bridge are created only when no instance exists yet, so
    // building the scene again does not add a second one.
    if (!SoundController::Instance()) vd::GameObject::Create("SoundController")->AddComponent<SoundController>();
    if (!DataBridge::Instance()) vd::GameObject::Create("DataBridge")->AddComponent<DataBridge>();

    vd::GameObject* camObject = vd::GameObject::Create("Main Camera");
    camObject->tag = "MainCamera";
    // Two towers side by side fill the portrait view; the ground is near its bottom edge.
    camObject->transform().SetPosition({0, -0.6f, -10});
    auto* cam = camObject->AddComponent<vd::Camera>();
    cam->orthographicSize = 10.4f;

    vd::GameObject* uiCamObject = vd::GameObject::Create("UICamera");
    auto* uiCam = uiCamObject->AddComponent<vd::Camera>();
    // The interface camera starts switched off; the controller gets it as UICamera.
    uiCam->SetEnabled(false);

    vd::GameObject* countdown = vd::GameObject::Create("CountDownManger");
    countdown->AddComponent<CountDownManger>();

    vd::GameObject* world = vd::GameObject::Create("World");
    vd::GameObject* rootObject = vd::GameObject::Create("Root", &world->transform());
    // The root starts empty: its Install creates nothing until Initialized has given it a
    // template.
    auto* root = rootObject->AddComponent<LevelRoot>();

    vd::GameObject* slicer = vd::GameObject::Create("Slicer");
    // Hidden from the start, as are FirePaper and Opacity below. The controller receives direct
    // pointers to them, so it can reach them while they are inactive.
    slicer->SetActive(false);
    // The screen fade sits on a screen canvas of its own, above the level's interface and below the popups.
    vd::GameObject* fadeCanvas = vd::GameObject::Create("CanvasFade");
    fadeCanvas->AddComponent<vd::Canvas>()->sortingOrder = 50;
    vd::GameObject* overlayObject = vd::GameObject::Create("Overlay", &fadeCanvas->transform());
    // Twice the reference resolution each way, so the fade still covers the view when the screen's
    // proportions differ from the reference.
    overlayObject->AddComponent<vd::RectTransform>()->sizeDelta = vd::Canvas::referenceResolution * 2;
    auto* overlay = overlayObject->AddComponent<vd::Image>();
    overlay->color = vd::Color::Black();
    // An image this large would otherwise catch the touches meant for the level and the buttons
    // beneath it.
    overlay->raycastTarget = false;
    vd::GameObject* firePaper = vd::GameObject::Create("FirePaper");
    firePaper->SetActive(false);
    vd::GameObject* opacity = vd::GameObject::Create("Opacity");
    opacity->SetActive(false);
    vd::GameObject* backgrounds = vd::GameObject::Create("Backgrounds");
    // The order of the names below becomes the index order of backgroundsNormal: 0 is Normal, 1 is
    // Jav, 2 is Sea. Each name also forms its sprite name, so Jav draws "BackgroundJav".
    std::vector<vd::GameObject*> normal, halloween;
    for (const char* name : {"Normal", "Jav", "Sea"}) {
        vd::GameObject* b = vd::GameObject::Create(name, &backgrounds->transform());
        b->AddComponent<vd::SpriteRenderer>()->sprite = std::string("Background") + name;
        normal.push_back(b);
    }
    vd::GameObject* h = vd::GameObject::Create("Halloween", &backgrounds->transform());
    h->AddComponent<vd::SpriteRenderer>()->sprite = "BackgroundHalloween";
    halloween.push_back(h);

    // The level's objective line and picture, at the top of the screen.
    vd::GameObject* uiCanvas = vd::GameObject::Create("CanvasLevelUI");
    // Sorted at 10, below the fade's 50, so the fade darkens the objective line along with the
    // level.
    uiCanvas->AddComponent<vd::Canvas>()->sortingOrder = 10;
    vd::GameObject* questObject = vd::GameObject::Create("TxtQuest", &uiCanvas->transform());
    questObject->transform().SetLocalPosition({30, 400, 0});
    questObject->AddComponent<vd::RectTransform>()->sizeDelta = {440, 60};
    auto* questText = questObject->AddComponent<vd::Text>();
    questText->fontSize = 24;
    questText->bold = true;
    questText->outlineWidth = 2;
    auto* txtQuest = questObject->AddComponent<vd::LocalizationLabel>();
    vd::GameObject* questImage = vd::GameObject::Create("ImgQuest", &uiCanvas->transform());
    questImage->transform().SetLocalPosition({-220, 400, 0});
    questImage->AddComponent<vd::RectTransform>()->sizeDelta = {64, 64};
    auto* imgQuest = questImage->AddComponent<vd::Image>();
    imgQuest->preserveAspect = true;
    imgQuest->raycastTarget = false;

    vd::GameObject* controllerObject = vd::GameObject::Create("GameController");
    // Settings are given before the controller wakes, as a template's would be.
    controllerObject->SetActive(false);
    auto* gc = controllerObject->AddComponent<GameController>();
    gc->UICamera = uiCam;
    gc->root = root;
    gc->txtQuest = txtQuest;
    gc->imgQuest = imgQuest;
    gc->roomPrefab = LevelPrefabs::Room();
    gc->slicer = slicer;
    gc->overlay = overlay;
    gc->firePaper = firePaper;
    gc->opacity = opacity;
    gc->backgroundsNormal = normal;
    gc->backgroundsHalloween = halloween;
    // Built while the controller is still inactive, so whatever the interface sets on it is in
    // place when it wakes.
    LevelHud::Build(uiCanvas->transform(), *gc);
    // Must stay last: a setting given after this line would come too late for the controller's
    // waking code.
    controllerObject->SetActive(true);
}

void GameScene::Register(vd::GameHost& host, int buildIndex) { host.RegisterScene(kName, buildIndex, [] { Build(); }); }
