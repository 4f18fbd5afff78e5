// The enemies the hero meets in rooms. An enemy never acts on its own: the
// hero decides each fight and asks the enemy to attack (OnAttack) and, when
// the hero won, to die (OnBeingAttacked). Enemy holds the behaviour they
// share: play the attack, call the hero back when the blow lands (the hit
// event of the attack animation), go idle at its end event, and on death stop
// colliding and falling, hide the number and count the kill. The kinds differ
// in animations, sounds and counters: EnemyMelee (sword or club), EnemyGoblin
// and EnemyKappa (their number counts against the hero; the goblin vanishes a
// second after death) and EnemyWolfGhost (the hero who kills it takes claws).
#pragma once

#include <functional>
#include <string>

#include "level/Unit.h"
#include "platform/Physics2D.h"
#include "platform/SkeletonAnimation.h"

class AttackEventHandle;
enum class SoundType : int32_t;

class Enemy : public Unit, public IAnim {
public:
    vd::SkeletonAnimation* skeleton = nullptr;
    vd::Rigidbody2D* rigid = nullptr;
    vd::Collider2D* coll2D = nullptr;
    AttackEventHandle* attackHandle = nullptr;

    EUnitType Type() const override { return EUnitType::Enemy; }
    vd::SkeletonAnimation* Skeleton() const override { return skeleton; }
    void OnAttack(int damage, std::function<void()> callback) override;
    void OnBeingAttacked() override { OnDead(); }
    void PlayIdle(bool isLoop) override;
    void PLayMove(bool isLoop) override;
    void PlayDead() override;
    void PlayWin(bool) override {}
    void PlayLose(bool) override {}
    virtual void OnAttackByEvent();
    virtual void OnEndAttackByEvent();

protected:
    void Awake() override;
    void Start() override;
    virtual void OnDead();
    // The kill counters of the kind (daily quest and achievement names; empty for none).
    virtual std::string QuestCounter() const { return "NormalEnemy"; }
    virtual std::string AchievementCounter() const { return "NormalEnemy"; }
    void Anim(const std::string& name, bool loop);
    std::function<void()> _callbackAttackPlayer;
};

class EnemyMelee : public Enemy {
public:
    bool IsSword = false;
    const char* KindName() const override { return "EnemyMelee"; }
    void PlayAttack() override;
};

class EnemyGoblin : public Enemy {
public:
    const char* KindName() const override { return "EnemyGoblin"; }
    bool ShowsNegativeNumber() const override { return true; }
    void PlayAttack() override;
    void PlayDead() override;

protected:
    std::string QuestCounter() const override { return ""; }
    std::string AchievementCounter() const override { return ""; }
};

class EnemyKappa : public Enemy {
public:
    const char* KindName() const override { return "EnemyKappa"; }
    bool ShowsNegativeNumber() const override { return true; }
    void PlayAttack() override;
    void PlayDead() override;

protected:
    std::string QuestCounter() const override { return ""; }
    std::string AchievementCounter() const override { return ""; }
};

class EnemyWolfGhost : public Enemy {
public:
    const char* KindName() const override { return "EnemyWolfGhost"; }
    void PlayAttack() override;
    void PlayDead() override;

protected:
    std::string QuestCounter() const override { return "WolfEnemy"; }
    std::string AchievementCounter() const override { return "WolfEnemy"; }
};
