// Start-up of the services: initialises analytics and chooses the ad-mediation
// service. The remote value "ADSP" = 1 creates the AppLovin MAX manager, any
// other value the TopOn manager; without an answer within ForceEnterGameCd
// seconds (10), and always on a device set to Chinese (which does not listen
// for the answer), the TopOn manager is created locally. An answer that comes
// after the wait can no longer switch to MAX. GameInit keeps its object alive
// across scene changes so that the wait ends even when the loading screen is
// left first; put it on an object of its own in the loading scene.
#pragma once

#include "platform/Component.h"
#include "platform/Prefab.h"

class GameInit : public vd::Component {
public:
    // The ad-manager template that was loaded and instantiated.
    const vd::Prefab* ads_obj = nullptr;
    bool isRemoteInit = false;
    bool isMAX = false;
    bool isTOP = false;
    // How long start-up waits for the remote configuration, in seconds.
    float ForceEnterGameCd = 10;
    // The next scene may be activated.
    bool isNext = false;

    // The remote configuration arrived (may run more than once).
    void MyOnRemoteConfigsUpdateFunction();
    // The end of the start-up wait; runs once.
    void DestroyAd();
    void LoadNext() { isNext = true; }
    // Loads the scene of build index 1 in the background and activates it once it
    // is ready and LoadNext has been called.
    vd::Routine LoadSceneAsync();

protected:
    void Awake() override;
    void Start() override;

private:
    void CreateManager(const char* path);
};
