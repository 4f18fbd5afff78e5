// The four figures of the intro cinematic. Each drives one skeleton and only
// plays its named animations on track 0; the intro's director decides when.
// HeroIntro wears the pollaxe over its first look and sets a mix time on every
// animation it starts; GoblinIntro serves the goblin and the wolf alike.
#pragma once

#include <string>

#include <functional>
#include <utility>

#include "platform/Component.h"
#include "platform/Physics2D.h"
#include "platform/SkeletonAnimation.h"

// Shared plumbing: the skeleton on the same object, found when the actor wakes.
class IntroActor : public vd::Component {
public:
    vd::SkeletonAnimation* skeletonAnimation = nullptr;

protected:
    void Awake() override;
    // Starts `name` on track 0; `mix` < 0 keeps the entry's own mix time.
    void Play(const std::string& name, bool loop, float mix = -1);
};

class HeroIntro : public IntroActor, public vd::IContactHandler {
public:
    // Called once when the falling hero first touches a collider.
    std::function<void()> onLanded;
    void OnCollisionEnter2D(const vd::Collision2D&) override {
        if (auto landed = std::exchange(onLanded, nullptr)) landed();
    }
    std::string Idle = "Idle", Run = "Run", Hurt = "Hurt", Attack = "AttackPollaxe", Jump = "Jump", Wait = "Wait",
                Fall = "Fall", FallInLove = "FallInLove";
    void PlayRun() { Play(Run, true, 0.15f); }
    void PlayIdle() { Play(Idle, true, 0.2f); }
    void PlayHurt() { Play(Hurt, false, 0.2f); }
    void PlayAttack() { Play(Attack, false, 0.2f); }
    void PlayJump() { Play(Jump, false, 0.2f); }
    void PlayWait() { Play(Wait, true, 0.2f); }
    void PlayFall() { Play(Fall, true, 0.2f); }
    void PlayFallInLove() { Play(FallInLove, false, 0.2f); }

protected:
    void Awake() override;
    void Start() override { PlayRun(); }
};

class GoblinIntro : public IntroActor {
public:
    std::string Idle = "Idle", Attack = "Attack", Die = "Die";
    void PlayIdle() { Play(Idle, true); }
    void PlayAttack() { Play(Attack, false); }
    void PlayDie() { Play(Die, false); }
};

class DragonIntro : public IntroActor {
public:
    std::string Fly = "Fly", Attack = "attack";
    void PlayFly() { Play(Fly, true); }
    void PlayAttack() { Play(Attack, true); }
};

class PrincessIntro : public IntroActor {
public:
    std::string Talk = "Talk";
    void PlayTalk() { Play(Talk, true); }
};
