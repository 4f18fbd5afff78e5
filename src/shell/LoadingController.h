// Drives the loading screen, the first screen of every start. Before the first
// frame it picks the seasonal look (Rescue Party, then Thanksgiving, else the
// normal one). On its first frame it repairs a stored hero skin that no longer
// exists ("Angel" is worn as "Hero1"), starts the content system and the
// vibration service, has the level loader fetch the template of the player's
// current level (so the game scene finds it resident), then fills the progress
// bar over `duration` and opens the intro on a fresh install, else the home.
#pragma once

#include "platform/Component.h"
#include "platform/Ease.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"

class LoadingController : public vd::Component {
public:
    // Seconds the bar takes to fill once the level is resident: long enough to be seen filling.
    float duration = 1.2f;
    vd::Ease ease = vd::Ease::OutCubic;
    vd::Image* progressNormal = nullptr;
    vd::Image* progressHalloween = nullptr;
    vd::Image* progressTG = nullptr;
    vd::GameObject* backgroundHalloween = nullptr;
    vd::GameObject* backgroundTG = nullptr;
    // The bar chosen for this run.
    vd::Image* progress = nullptr;
    // The pre-load came back (with or without a template).
    bool levelResident = false;

protected:
    void Awake() override;
    void Start() override;

private:
    vd::Routine Load();
    void OpenNext();
};
