/*
 * Plays an enemy from one constant row of data: Look() picks the row for the kind, and the Play
 * methods read their animation names and sounds from it each time they are called. The rows are
 * built by VD_LOOK at the end, so a new kind needs a class declared with VD_TABLED_ENEMY and a row
 * here. No state is kept in EnemyTabled itself. The remaining helpers give derived kinds a place
 * to aim at, a child to look up and an effect to spawn.
 */
#include "actors/EnemyTabled.h"

#include "actors/EffectSpawn.h"
#include "actors/Player.h"
#include "actors/UtilSkeleton.h"
#include "platform/GameHost.h"
#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"
#include "platform/Random.h"
#include "ui/SoundController.h"

namespace {
void Sound(SoundType t) {
    SoundController::PlayOnceStatic(t);
}
using S = SoundType;
}  // namespace

// The common start runs first, then the row's sound; a row with no start sound makes the enemy
// appear silently.
void EnemyTabled::Start() {
    Enemy::Start();
    if (Look().startSound) Sound(*Look().startSound);
}

void EnemyTabled::PlayAttack() {
    Anim(Look().attack, false);
    if (Look().attackSound) Sound(*Look().attackSound);
}

// The loop argument is ignored: a tabled enemy's idle always loops.
void EnemyTabled::PlayIdle(bool) {
    UtilSkeleton::Play(skeleton, Look().idle, true);
}

void EnemyTabled::PlayDead() {
    Anim(Look().die, false);
    // Tested before the death sound, so a silent row stays silent even if it also names a sound.
    // EnemyKraken2 stops here, EnemyWolf goes on to its own cry, and EnemyHorn, which names none,
    // reaches the random pick.
    if (Look().silentDeath) return;
    if (Look().dieSound) {
        Sound(*Look().dieSound);
        return;
    }
    const S s[] = {S::EnemyDie, S::EnemyDie2, S::EnemyDie3};
    // The upper bound is exclusive and must match the array's length: 3 gives index 0, 1 or 2.
    Sound(s[vd::Random::Range(0, 3)]);
}

vd::GameObject* EnemyTabled::SpawnEffect(const std::string& name, vd::Transform* parent,
                                         vd::Vec3 worldPosition) {
    // The leading :: is needed: without it the name would find this member again and recurse
    // without end.
    return ::SpawnEffect(name, parent, worldPosition);
}

vd::Vec3 EnemyTabled::HeroPosition() const {
    const LevelContext* level = Context();
    const Unit* hero = level ? level->hero : nullptr;
    return hero ? hero->transform().position() : transform().position();
}

vd::GameObject* EnemyTabled::ChildObject(const char* name) const {
    vd::Transform* t = const_cast<EnemyTabled*>(this)->transform().Find(name);
    return t ? &t->gameObject() : nullptr;
}

// The row is a function-local static, built on the first call and shared by all enemies of the
// kind, so the returned reference stays valid. Values are matched to EnemyLook's fields by
// position, so reordering the fields means reordering each row. Fields left off the end keep their
// defaults: EnemyRange gives eight values and silentDeath stays false.
#define VD_LOOK(Name, ...)                        \
    const EnemyLook& Name::Look() const {         \
        static const EnemyLook look{__VA_ARGS__}; \
        return look;                              \
    }

// start sound, attack, attack sound, idle, death, death sound, quest, achievement, silent death
VD_LOOK(EnemyRange, std::nullopt, "AttackArchery", S::EnemyShoot, "Idle", "Die", std::nullopt, "NormalEnemy",
        "")
VD_LOOK(EnemyHorn, std::nullopt, "Attack", S::EnemyShoot, "Idle", "Die", std::nullopt, "NormalEnemy",
        "NormalEnemy")
VD_LOOK(EnemyDemon, std::nullopt, "Attack", S::DemonAttack, "Idle", "Die", std::nullopt, "DemonEnemy",
        "DemonEnemy")
VD_LOOK(EnemyWolf, std::nullopt, "Attack", S::EnemyBite, "Idle", "Die", S::EnemyDogDie, "WolfEnemy",
        "WolfEnemy")
VD_LOOK(EnemyBear, S::BearStart, "Attack", S::DemonAttack, "Idle", "Die", S::BearDie, "BearEnemy",
        "BearEnemy")
VD_LOOK(EnemyBunyip, S::BearStart, "Attack", S::DemonAttack, "Idle", "Die", S::BearDie, "", "")
VD_LOOK(EnemyWendigo, S::BearStart, "Attack", S::DemonAttack, "Idle", "Die", S::BearDie, "", "")
VD_LOOK(EnemyYeti, S::BearStart, "Attack", S::YetiAttack, "Idle", "Die", S::YetiDie, "Yeti", "")
VD_LOOK(EnemyFire, S::BearStart, "Attack2", S::FireAttack, "Idle2", "Die2", S::FireDie, "Fire", "")
VD_LOOK(EnemyPoliceStick, S::BearStart, "Attack2", S::PoliceStickAttack, "Idle2", "Die2", S::PoliceStickDie,
        "PoliceStick", "")
VD_LOOK(EnemySpider2, S::BearStart, "Attack2", S::SpiderAttack, "Idle2", "Die2", S::SpiderDie, "Spider", "")
VD_LOOK(EnemyKraken2, std::nullopt, "Attack", std::nullopt, "Idle", "Die", std::nullopt, "", "", true)
VD_LOOK(EnemyKraken3, std::nullopt, "Attack", std::nullopt, "Idle", "Die", std::nullopt, "", "", true)
VD_LOOK(EnemyKraken4, std::nullopt, "Attack", std::nullopt, "Idle", "Die", std::nullopt, "", "", true)
VD_LOOK(EnemyKraken5, std::nullopt, "Attack", std::nullopt, "Idle", "Die", std::nullopt, "", "", true)
VD_LOOK(EnemyKraken6, std::nullopt, "Attack", std::nullopt, "Idle", "Die", std::nullopt, "", "", true)
