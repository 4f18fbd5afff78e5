/*
 * Brings the game up in a fixed order: the scenes are registered with the host, the long-lived
 * objects are created, and the first scene is loaded last, so that its objects can already find
 * the services they look up through Instance().
 */
#include "shell/GameStart.h"

#include "ads/AdPlaceholder.h"
#include "content/DataBridge.h"
#include "data/ResourcesController.h"
#include "flow/GameScene.h"
#include "flow/LevelPopupSet.h"
#include "online/OnlineControllers.h"
#include "platform/GameHost.h"
#include "platform/GameObject.h"
#include "shell/GameInit.h"
#include "shell/HomeScene.h"
#include "shell/IntroScene.h"
#include "shell/LoadingScene.h"
#include "shell/StartUpData.h"
#include "ui/PopupController.h"
#include "ui/SoundController.h"

void GameStart::RegisterScenes(vd::GameHost& host) {
    LoadingScene::Register(host, 0);
    IntroScene::Register(host, 1);
    HomeScene::Register(host, 2);
    GameScene::Register(host, 3);
}

void GameStart::CreateSurvivors() {
    // The registry comes first: every other start-up step may read a catalogue.
    if (!ResourcesController::Instance()) StartUpData::CreateRegistry();
    // This check and the two after it keep an object that an earlier call left alive instead of
    // making a second one.
    if (!DataBridge::Instance()) vd::GameObject::Create("DataBridge")->AddComponent<DataBridge>();
    if (!SoundController::Instance()) vd::GameObject::Create("SoundController")->AddComponent<SoundController>();
    if (!PopupController::Instance()) LevelPopupSet::Install();
    AdPlaceholder::Install();
    vd::GameObject::Create("GameInit")->AddComponent<GameInit>();
    // The world, Rescue Party and Thanksgiving leaderboards.
    OnlineControllers::Ensure();
}

void GameStart::Begin(vd::GameHost& host, const std::string& firstScene) {
    RegisterScenes(host);
    CreateSurvivors();
    // An empty name, the default argument, selects the loading scene; a tester's name goes to the
    // host unchanged.
    host.LoadScene(firstScene.empty() ? std::string(LoadingScene::kName) : firstScene);
}
