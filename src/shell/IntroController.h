// Directs the intro cinematic of a fresh install on a fixed timeline of tweens
// and delayed calls: the hero runs in past a dragon crossing the sky, is hit by
// a goblin and a wolf and cuts them down, runs to the princess and leaps as a
// dragon snatches her, is carried off and dropped, falls in love on landing,
// and the dragon, high on the enemy tower, breathes fire as the camera pulls
// back and the screen goes black. Done() marks the intro seen and opens the
// game scene at the first level; the skip button (shown after 5 s) calls it.
// No idle-touch interstitial is asked for while the intro plays.
#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/ParticleSystem.h"
#include "platform/Singleton.h"
#include "platform/Tween.h"
#include "shell/FollowCamera.h"
#include "shell/IntroActors.h"

class FireFull;

class IntroController : public vd::Component, public vd::Singleton<IntroController> {
public:
    HeroIntro* heroIntro = nullptr;
    GoblinIntro* goblinIntro = nullptr;
    GoblinIntro* wolfIntro = nullptr;
    PrincessIntro* princessIntro = nullptr;
    PrincessIntro* princessIntro2 = nullptr;  // the princess seen on the tower at the end
    DragonIntro* dragonIntro = nullptr;       // the dragon that carries her off
    DragonIntro* dragonIntro2 = nullptr;      // the dragon seen on the tower at the end
    DragonIntro* dragonIntro0 = nullptr;      // a dragon crossing the sky at the start
    vd::GameObject* HeroTower = nullptr;
    vd::GameObject* EnemyTower = nullptr;
    vd::GameObject* VirtualCamera = nullptr;
    FollowCamera* Transposer = nullptr;  // found on VirtualCamera at start
    vd::ParticleSystem* HitHeroFx = nullptr;
    vd::ParticleSystem* BloodWolfFx = nullptr;
    vd::ParticleSystem* BloodGoblinFx = nullptr;
    vd::ParticleSystem* Exploison = nullptr;
    vd::ParticleSystem* FireFx = nullptr;
    FireFull* fireFull = nullptr;
    vd::Image* Overlay = nullptr;  // black, clear at start
    vd::GameObject* SkipButton = nullptr;
    float groundTop = 0;                     // world y of the ground the hero lands on
    vd::Vec3 carriedOffset{0.6f, -2.6f, 0};  // where the hero hangs from the carrying dragon

    // Ends the intro (once): the idle-touch interstitial is allowed again, the intro is
    // marked seen and the game scene opens.
    void Done();
    void PlayExploison();
    bool done() const { return done_; }

protected:
    void Awake() override;
    void Start() override;
    // The ad manager may be created while the intro plays (the start-up wait for the remote
    // configuration is longer than the intro's opening): it is held off from the first frame
    // it exists.
    void Update() override;

private:
    void HeroArrives();
    void RunToPrincess();
    void HeroAtPrincess();
    void DragonAtPrincess();
    void HeroLanded();
    void LookBack();
    bool done_ = false;
};
