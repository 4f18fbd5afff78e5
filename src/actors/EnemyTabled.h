// Enemies whose whole difference from the common behaviour is a row of data:
// the sound played when they appear, their attack, idle and death animations
// with their sounds, and the daily-quest and achievement counters a kill
// adds to. EnemyTabled plays a row; the kinds below only name theirs. Kinds
// with timed effects of their own (dragons, spiders, the ghost, the kraken...)
// derive from EnemyTabled too and add their effects on top.
#pragma once

#include <optional>
#include <string>

#include "actors/EnemyKinds.h"
#include "data/SoundType.h"

namespace vd {
class GameObject;
}

struct EnemyLook {
    std::optional<SoundType> startSound;
    const char* attack = "Attack";
    std::optional<SoundType> attackSound;
    const char* idle = "Idle";
    const char* die = "Die";
    std::optional<SoundType> dieSound;  // none: one of the three common death cries at random
    const char* quest = "";
    const char* achievement = "";
    bool silentDeath = false;  // plays no death sound at all
};

class EnemyTabled : public Enemy {
public:
    virtual const EnemyLook& Look() const = 0;
    void PlayAttack() override;
    void PlayIdle(bool isLoop) override;
    void PlayDead() override;

protected:
    void Start() override;
    std::string QuestCounter() const override { return Look().quest; }
    std::string AchievementCounter() const override { return Look().achievement; }
    // A fresh copy of the effect named `name` (a particle object) under `parent`, at `worldPosition`,
    // playing.
    static vd::GameObject* SpawnEffect(const std::string& name, vd::Transform* parent,
                                       vd::Vec3 worldPosition);
    // The hero's world position (the enemy's own when there is no hero).
    vd::Vec3 HeroPosition() const;
    // The named child object (the enemy's effect slots), or nullptr.
    vd::GameObject* ChildObject(const char* name) const;
};

#define VD_TABLED_ENEMY(Name)                                   \
    class Name : public EnemyTabled {                           \
    public:                                                     \
        const char* KindName() const override { return #Name; } \
        const EnemyLook& Look() const override;                 \
    };

// Archer: counts for the daily quest only.
VD_TABLED_ENEMY(EnemyRange)
VD_TABLED_ENEMY(EnemyHorn)
VD_TABLED_ENEMY(EnemyDemon)
VD_TABLED_ENEMY(EnemyWolf)
VD_TABLED_ENEMY(EnemyBear)
VD_TABLED_ENEMY(EnemyBunyip)
VD_TABLED_ENEMY(EnemyWendigo)
VD_TABLED_ENEMY(EnemyYeti)
VD_TABLED_ENEMY(EnemyFire)
VD_TABLED_ENEMY(EnemyPoliceStick)
VD_TABLED_ENEMY(EnemySpider2)
VD_TABLED_ENEMY(EnemyKraken2)
VD_TABLED_ENEMY(EnemyKraken3)
VD_TABLED_ENEMY(EnemyKraken4)
VD_TABLED_ENEMY(EnemyKraken5)
VD_TABLED_ENEMY(EnemyKraken6)
