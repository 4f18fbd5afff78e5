#include "flow/GameScene.h"

#include "ads/CountDownManger.h"
#include "content/DataBridge.h"
#include "content/LevelPrefabs.h"
#include "daily/NotiQuest.h"
#include "data/UniverseResources.h"
#include "events/EventButtons.h"
#include "flow/GameController.h"
#include "flow/LevelHud.h"
#include "flow/LevelRoot.h"
#include "flow/SlicerTrail.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/GameHost.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/LocalizationLabel.h"
#include "platform/Text.h"
#include "platform/ViewCover.h"
#include "ui/ConfettiRain.h"
#include "ui/SoundController.h"
#include "ui/UiFactory.h"

namespace {

constexpr float kCountDownY = 300;  // canvas units above the screen's centre

// The closing countdown of the level's play time: a dark disc with the seconds in bold and a red
// ring that fills clockwise, at the top middle of the screen, clear of the towers' rooms.
void BuildCountDown(CountDownManger& manager) {
    vd::GameObject* canvas = vd::GameObject::Create("CanvasCountDown");
    canvas->AddComponent<vd::Canvas>()->sortingOrder = 20;
    vd::GameObject* widget = vd::GameObject::Create("CountDown", &canvas->transform());
    widget->transform().SetLocalPosition({0, kCountDownY, 0});
    widget->transform().SetAnchors(UiFactory::kTop, UiFactory::kTop);
    widget->AddComponent<vd::RectTransform>()->sizeDelta = {120, 120};
    vd::GameObject* disc = vd::GameObject::Create("Image", &widget->transform());
    disc->AddComponent<vd::RectTransform>()->sizeDelta = {120, 120};
    auto* discImage = disc->AddComponent<vd::Image>();
    discImage->sprite = "CountdownBg";
    discImage->raycastTarget = false;
    vd::GameObject* label = vd::GameObject::Create("CountDown", &disc->transform());
    label->AddComponent<vd::RectTransform>()->sizeDelta = {100, 80};
    auto* text = label->AddComponent<vd::Text>();
    text->fontSize = 56;
    text->bold = true;
    text->outlineWidth = 3;
    vd::GameObject* ring = vd::GameObject::Create("Filled", &widget->transform());
    ring->AddComponent<vd::RectTransform>()->sizeDelta = {120, 120};
    auto* ringImage = ring->AddComponent<vd::Image>();
    ringImage->sprite = "CountdownRing";
    ringImage->fillMethod = vd::FillMethod::Radial360;
    ringImage->fillAmount = 0;
    ringImage->raycastTarget = false;
    // Bare digits say nothing: the caption says what the seconds count down to.
    vd::Text* caption = UiFactory::Label(widget->transform(), "Caption", {0, -84}, {340, 40}, 26, "Level_txtAdIn");
    caption->outlineWidth = 3;
    manager.countDown = widget;
    manager.gameObject().SetActive(true);
}

}  // namespace

void GameScene::Build() {
    LevelLayers::ApplyCollisionMatrix();
    if (!SoundController::Instance()) vd::GameObject::Create("SoundController")->AddComponent<SoundController>();
    if (!DataBridge::Instance()) vd::GameObject::Create("DataBridge")->AddComponent<DataBridge>();

    vd::GameObject* camObject = vd::GameObject::Create("Main Camera");
    camObject->tag = "MainCamera";
    // Two towers side by side fill the portrait view; the ground is a fifth of the view's
    // height above its bottom edge, leaving room under it for the level's buttons and, below
    // them, the banner's strip.
    camObject->transform().SetPosition({0, -2.7f, -10});
    auto* cam = camObject->AddComponent<vd::Camera>();
    cam->orthographicSize = 10.4f;

    vd::GameObject* uiCamObject = vd::GameObject::Create("UICamera");
    auto* uiCam = uiCamObject->AddComponent<vd::Camera>();
    uiCam->SetEnabled(false);

    vd::GameObject* countdown = vd::GameObject::Create("CountDownManger");
    countdown->SetActive(false);  // it wakes once its widget is given, below
    auto* countDownManger = countdown->AddComponent<CountDownManger>();

    vd::GameObject* world = vd::GameObject::Create("World");
    vd::GameObject* rootObject = vd::GameObject::Create("Root", &world->transform());
    auto* root = rootObject->AddComponent<LevelRoot>();

    // The slicing cursor: a glint at the finger with a streak behind it while the hero is held.
    vd::GameObject* slicer = vd::GameObject::Create("Slicer");
    slicer->AddComponent<SlicerTrail>();
    slicer->SetActive(false);
    // The screen fade sits on a screen canvas of its own, above the level's interface and below the popups.
    vd::GameObject* fadeCanvas = vd::GameObject::Create("CanvasFade");
    fadeCanvas->AddComponent<vd::Canvas>()->sortingOrder = 50;
    vd::GameObject* overlayObject = vd::GameObject::Create("Overlay", &fadeCanvas->transform());
    overlayObject->AddComponent<vd::RectTransform>()->sizeDelta = vd::Canvas::referenceResolution * 2;
    overlayObject->transform().SetAnchors({0, 0}, {1, 1});  // over the whole screen, whatever its shape
    auto* overlay = overlayObject->AddComponent<vd::Image>();
    overlay->color = vd::Color::Black();
    overlay->raycastTarget = false;
    // The win celebration: paper falling over the level, under the screen fade and the popups.
    vd::GameObject* firePaper = vd::GameObject::Create("FirePaper");
    firePaper->SetActive(false);
    firePaper->AddComponent<vd::Canvas>()->sortingOrder = 45;
    firePaper->AddComponent<ConfettiRain>();
    // During a level's opening camera move, an invisible screen that keeps taps off the interface.
    vd::GameObject* opacity = vd::GameObject::Create("Opacity");
    opacity->SetActive(false);
    opacity->AddComponent<vd::Canvas>()->sortingOrder = 45;
    opacity->AddComponent<vd::RectTransform>()->sizeDelta = vd::Canvas::referenceResolution * 2;
    opacity->transform().SetAnchors({0, 0}, {1, 1});
    // Clear enough to see through, solid enough to take the taps.
    opacity->AddComponent<vd::Image>()->color = {0, 0, 0, 0.01f};
    vd::GameObject* backgrounds = vd::GameObject::Create("Backgrounds");
    std::vector<vd::GameObject*> normal, halloween;
    for (const std::string& name : WorldResources::LevelBackdrops()) {
        if (name == "Halloween") continue;
        vd::GameObject* b = vd::GameObject::Create(name, &backgrounds->transform());
        b->AddComponent<vd::SpriteRenderer>()->sprite = "Background" + name;
        normal.push_back(b);
    }
    vd::GameObject* h = vd::GameObject::Create("Halloween", &backgrounds->transform());
    h->AddComponent<vd::SpriteRenderer>()->sprite = "BackgroundHalloween";
    // In the party season the night sky is one scene among the others, not every level's.
    halloween = normal;
    halloween.push_back(h);
    // The backdrop travels with the camera, so that the sky stays behind a level's second
    // tower and behind the top of a tall one when the camera moves there.
    backgrounds->transform().SetParent(&camObject->transform(), true);
    // A screen wider than the portrait view shows more sky and ground across: the backdrop grows with it.
    backgrounds->AddComponent<vd::ViewCover>();

    // The level's objective line and picture, at the top of the screen.
    vd::GameObject* uiCanvas = vd::GameObject::Create("CanvasLevelUI");
    uiCanvas->AddComponent<vd::Canvas>()->sortingOrder = 10;
    vd::GameObject* questObject = vd::GameObject::Create("TxtQuest", &uiCanvas->transform());
    // Under the level badge and the coin counter (LevelHud), above the countdown.
    questObject->transform().SetLocalPosition({30, 390, 0});
    questObject->transform().SetAnchors(UiFactory::kTop, UiFactory::kTop);
    questObject->AddComponent<vd::RectTransform>()->sizeDelta = {440, 60};
    auto* questText = questObject->AddComponent<vd::Text>();
    questText->fontSize = 24;
    questText->bold = true;
    questText->outlineWidth = 2;
    auto* txtQuest = questObject->AddComponent<vd::LocalizationLabel>();
    vd::GameObject* questImage = vd::GameObject::Create("ImgQuest", &uiCanvas->transform());
    questImage->transform().SetLocalPosition({-220, 390, 0});
    questImage->transform().SetAnchors(UiFactory::kTop, UiFactory::kTop);
    questImage->AddComponent<vd::RectTransform>()->sizeDelta = {64, 64};
    auto* imgQuest = questImage->AddComponent<vd::Image>();
    imgQuest->preserveAspect = true;
    imgQuest->raycastTarget = false;

    BuildCountDown(*countDownManger);
    // The notice of a daily quest completed during the level, over the level's interface.
    NotiQuestController::Build(uiCanvas->transform(), [] {
        GameController* gc = GameController::Instance();
        return gc && gc->GameState == EGameState::Playing;
    });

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
    LevelHud::Build(uiCanvas->transform(), *gc);
    gc->rescuePartyButton = EventButtons::BuildLevel(uiCanvas->transform());
    controllerObject->SetActive(true);
}

void GameScene::Register(vd::GameHost& host, int buildIndex) {
    host.RegisterScene(kName, buildIndex, [] { Build(); });
}
