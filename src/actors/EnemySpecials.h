// The enemies with effects of their own on top of their look row: the
// ghost (idle looped only when asked, no run, a puff at death), the dragons
// (fire breath; the dragon head's flame and its two deaths; the ice dragon's
// projectiles), the caster kinds (Jung's blast, the poison snake's venom, the
// spider's web with its late blow, the Umibozu's water shot) and the kraken
// (EnemyKraken1 hands its pieces to the level; each EnemyKraken death takes
// one piece away).
#pragma once

#include "actors/EnemyKinds.h"
#include "platform/Ref.h"
#include "platform/Tween.h"

class EnemyGhost : public Enemy {
public:
    vd::GameObject* fxDie = nullptr;
    void PlayIdle(bool isLoop) override;
    void PLayMove(bool) override {}
    void PlayDead() override;
    void OnEndAttackByEvent() override { PlayIdle(true); }

protected:
    void Awake() override;
};

// The two breathing dragons: a flame flies from the dragon to the hero once.
class EnemyBreathing : public Enemy {
public:
    vd::GameObject* fire = nullptr;
    void PlayAttack() override;

protected:
    void Awake() override;
    virtual float BreathDelay() const = 0;
};

class EnemyDragon : public EnemyBreathing {
public:
protected:
    float BreathDelay() const override { return 0.2f; }
};

class EnemyDragonGold : public EnemyBreathing {
public:
protected:
    float BreathDelay() const override { return 0.1f; }
};

// A dragon head on the wall: no body to fall, a flame that burns for 2.2 s, and a
// death that depends on the hero's weapon (a blade leaves it in its "Die2" pose,
// anything else fades it out). It counts for no quest.
class EnemyDragonHead : public Enemy {
public:
    vd::GameObject* fire = nullptr;
    bool isDead = false;
    void PlayAttack() override;
    void PlayDead() override;

protected:
    void Awake() override;
    void Start() override;
    void OnDead() override;
};

class EnemyIceDragon : public Enemy {
public:
    void OnAttackByEvent() override;
};

class EnemyJung : public Enemy {
public:
    bool isDead = false;
    void PlayAttack() override;
    void PlayDead() override;
};

class EnemyPoisonSnake : public Enemy {
public:
    vd::GameObject* Fx = nullptr;
    void OnAttackByEvent() override;

protected:
    void Awake() override;
};

// The spider spins its web half a second into its attack, and its blow lands
// 0.3 s after the hit event; killing it first cancels the web.
class EnemySpider : public Enemy {
public:
    vd::GameObject* particle = nullptr;
    vd::TweenPtr sequence;
    void PlayAttack() override;
    void OnAttackByEvent() override;

protected:
    void Awake() override;
    void OnDead() override;
};

class EnemyUmibozu : public Enemy {
public:
    vd::Transform* FxTransform = nullptr;
    bool isDead = false;
    void PlayAttack() override;
    void PlayDead() override;

protected:
    void Awake() override;
};

class EnemyKraken : public Enemy {
public:
    void PlayDead() override;
};

// The kraken's head: when it starts it gives the level its extra pieces (child
// objects named "Kraken0..."), which EnemyKraken deaths remove one by one.
class EnemyKraken1 : public Enemy {
public:
    std::vector<vd::Ref<vd::GameObject>> Kraken0s;

protected:
    void Awake() override;
    void Start() override;
};
