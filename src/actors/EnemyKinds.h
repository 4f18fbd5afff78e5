// The enemies the hero meets in rooms. An enemy never acts on its own: the
// hero decides each fight and asks the enemy to attack (OnAttack) and, when
// the hero won, to die (OnBeingAttacked). Enemy plays the row of its kind from
// the enemy look catalogue: the sound when it appears, its attack, idle and
// death animations with their sounds; it calls the hero back when the blow
// lands (the hit event of the attack animation), goes idle at its end event,
// and on death stops colliding and falling, hides the number, counts the kill
// and, when its row says so, vanishes a while later. Most kinds are an Enemy
// with their row and nothing else; EnemyMelee adds the sword it may be given
// in the level file, and the kinds with timed effects of their own derive
// from Enemy in EnemySpecials.
#pragma once

#include <functional>
#include <string>

#include "data/EnemyLookResources.h"
#include "level/Unit.h"
#include "platform/Physics2D.h"
#include "platform/SkeletonAnimation.h"

class AttackEventHandle;

class Enemy : public Unit, public IAnim {
public:
    vd::SkeletonAnimation* skeleton = nullptr;
    vd::Rigidbody2D* rigid = nullptr;
    vd::Collider2D* coll2D = nullptr;
    AttackEventHandle* attackHandle = nullptr;
    EnemyLook look;  // the kind's row, copied in when the enemy is built

    // The look row of `unit` when it is an enemy; otherwise (and for no unit) the plain row,
    // whose reactions are the hero's usual ones.
    static const EnemyLook& LookOf(const Unit* unit);

    EUnitType Type() const override { return EUnitType::Enemy; }
    const char* KindName() const override { return look.Kind.empty() ? "Enemy" : look.Kind.c_str(); }
    bool ShowsNegativeNumber() const override { return look.Subtracts; }
    vd::SkeletonAnimation* Skeleton() const override { return skeleton; }
    void OnAttack(int damage, std::function<void()> callback) override;
    void OnBeingAttacked() override { OnDead(); }
    void PlayAttack() override;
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
    void Anim(const std::string& name, bool loop);
    // A fresh copy of the effect named `name` (a particle object) under `parent`, at `worldPosition`,
    // playing.
    static vd::GameObject* SpawnEffect(const std::string& name, vd::Transform* parent, vd::Vec3 worldPosition);
    // The hero's world position (the enemy's own when there is no hero).
    vd::Vec3 HeroPosition() const;
    // The named child object (the enemy's effect slots), or nullptr.
    vd::GameObject* ChildObject(const char* name) const;
    std::function<void()> _callbackAttackPlayer;
};

// A swordsman or a clubman: the level file says which; the club is the row's attack.
class EnemyMelee : public Enemy {
public:
    bool IsSword = false;
    void PlayAttack() override;
};
