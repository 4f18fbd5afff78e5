// The enemies with effects of their own on top of their row of looks: the
// ghost (idle looped only when asked, no run, a puff at death), the dragons
// (fire breath; the dragon head's flame and its two deaths; the ice dragon's
// projectiles), the caster kinds (Jung's blast, the poison snake's venom, the
// spider's web with its late blow, the Umibozu's water shot) and the kraken
// (EnemyKraken1 hands its pieces to the level; each EnemyKraken death takes
// one piece away).
#pragma once

#include "actors/EnemyTabled.h"
#include "platform/Ref.h"
#include "platform/Tween.h"

class EnemyGhost : public EnemyTabled {
public:
    vd::GameObject* fxDie = nullptr;
    const char* KindName() const override { return "EnemyGhost"; }
    const EnemyLook& Look() const override;
    void PlayIdle(bool isLoop) override;
    void PLayMove(bool) override {}
    void PlayDead() override;
    void OnEndAttackByEvent() override { PlayIdle(true); }

protected:
    void Awake() override;
};

// The two breathing dragons: a flame flies from the dragon to the hero once.
class EnemyBreathing : public EnemyTabled {
public:
    vd::GameObject* fire = nullptr;
    void PlayAttack() override;

protected:
    void Awake() override;
    virtual float BreathDelay() const = 0;
};

class EnemyDragon : public EnemyBreathing {
public:
    const char* KindName() const override { return "EnemyDragon"; }
    const EnemyLook& Look() const override;

protected:
    float BreathDelay() const override { return 0.2f; }
};

class EnemyDragonGold : public EnemyBreathing {
public:
    const char* KindName() const override { return "EnemyDragonGold"; }
    const EnemyLook& Look() const override;

protected:
    float BreathDelay() const override { return 0.1f; }
};

// A dragon head on the wall: no body to fall, a flame that burns for 2.2 s, and a
// death that depends on the hero's weapon (a blade leaves it in its "Die2" pose,
// anything else fades it out). It counts for no quest.
class EnemyDragonHead : public EnemyTabled {
public:
    vd::GameObject* fire = nullptr;
    bool isDead = false;
    const char* KindName() const override { return "EnemyDragonHead"; }
    const EnemyLook& Look() const override;
    void PlayAttack() override;
    void PlayDead() override;

protected:
    void Awake() override;
    void Start() override;
    void OnDead() override;
};

class EnemyIceDragon : public EnemyTabled {
public:
    const char* KindName() const override { return "EnemyIceDragon"; }
    const EnemyLook& Look() const override;
    void OnAttackByEvent() override;
};

class EnemyJung : public EnemyTabled {
public:
    bool isDead = false;
    const char* KindName() const override { return "EnemyJung"; }
    const EnemyLook& Look() const override;
    void PlayAttack() override;
    void PlayDead() override;
};

class EnemyPoisonSnake : public EnemyTabled {
public:
    vd::GameObject* Fx = nullptr;
    const char* KindName() const override { return "EnemyPoisonSnake"; }
    const EnemyLook& Look() const override;
    void OnAttackByEvent() override;

protected:
    void Awake() override;
};

// The spider spins its web half a second into its attack, and its blow lands
// 0.3 s after the hit event; killing it first cancels the web.
class EnemySpider : public EnemyTabled {
public:
    vd::GameObject* particle = nullptr;
    vd::TweenPtr sequence;
    const char* KindName() const override { return "EnemySpider"; }
    const EnemyLook& Look() const override;
    void PlayAttack() override;
    void OnAttackByEvent() override;

protected:
    void Awake() override;
    void OnDead() override;
};

class EnemyUmibozu : public EnemyTabled {
public:
    vd::Transform* FxTransform = nullptr;
    bool isDead = false;
    const char* KindName() const override { return "EnemyUmibozu"; }
    const EnemyLook& Look() const override;
    void PlayAttack() override;
    void PlayDead() override;

protected:
    void Awake() override;
};

class EnemyKraken : public EnemyTabled {
public:
    const char* KindName() const override { return "EnemyKraken"; }
    const EnemyLook& Look() const override;
    void PlayDead() override;
};

// The kraken's head: when it starts it gives the level its extra pieces (child
// objects named "Kraken0..."), which EnemyKraken deaths remove one by one.
class EnemyKraken1 : public EnemyTabled {
public:
    std::vector<vd::Ref<vd::GameObject>> Kraken0s;
    const char* KindName() const override { return "EnemyKraken1"; }
    const EnemyLook& Look() const override;

protected:
    void Awake() override;
    void Start() override;
};
