#include "shell/LoadingController.h"

#include "content/DataBridge.h"
#include "data/Data.h"
#include "platform/Addressables.h"
#include "platform/SceneManager.h"
#include "platform/Tweens.h"
#include "platform/Vibration.h"
#include "shell/HomeScene.h"
#include "shell/IntroScene.h"
#include "shell/SeasonLook.h"

void LoadingController::Awake() {
    const auto show = [](vd::GameObject* o, bool on) {
        if (o) o->SetActive(on);
    };
    const auto showBar = [this](vd::Image* bar) {
        for (vd::Image* b : {progressNormal, progressHalloween, progressTG})
            if (b) b->gameObject().SetActive(b == bar);
        progress = bar;
    };
    if (SeasonLook::RescueParty()) {
        show(backgroundHalloween, true);
        show(backgroundTG, false);
        showBar(progressHalloween);
    } else if (SeasonLook::Thanksgiving()) {
        show(backgroundHalloween, false);
        show(backgroundTG, true);
        showBar(progressTG);
    } else {
        show(backgroundHalloween, false);
        show(backgroundTG, false);
        showBar(progressNormal);
    }
}

void LoadingController::Start() {
    StartRoutine([this] { return Load(); });
}

vd::Routine LoadingController::Load() {
    // A skin retired from the catalogue: the player wears the first hero look instead.
    if (Data::Get(keys::CurrentSkinHero) == "Angel") Data::Set(keys::CurrentSkinHero, "Hero1");
    // The content system: level templates are found by address in the levels folder.
    vd::Addressables::AddFolder("levels");
    vd::Vibration::Init();
    if (DataBridge* bridge = DataBridge::Instance()) {
        // Only makes the template resident; a missing one is retried by the game scene itself.
        bridge->GetLevel(Data::Get(keys::CurrentLevel), [this](auto, int, int) { levelResident = true; });
        co_await vd::WaitUntil{[this] { return levelResident; }};
    }
    levelResident = true;
    if (!progress) {
        OpenNext();
        co_return;
    }
    progress->fillAmount = 0;
    // From the frame after the screen first showed: the first frame's drawing (pictures being
    // made ready) would otherwise eat the start of the fill in one step.
    co_await vd::NextFrame{};
    vd::Tweens::DOFillAmount(*progress, 1, duration)->SetEase(ease)->SetLink(&gameObject())->OnComplete([this] {
        OpenNext();
    });
}

void LoadingController::OpenNext() {
    vd::SceneManager::LoadScene(Data::Get(keys::IsIntro) ? IntroScene::kName : HomeScene::kName);
}
