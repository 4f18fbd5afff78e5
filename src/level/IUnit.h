// The faces every actor and room item shows to the level: IUnit (what it is
// and whether it still takes part), IRoomItem (what a room needs to know of an
// item), IAttack (the power number and the fight calls, answered by Unit) and
// IAnim (the animations every actor can play).
#pragma once

#include <functional>

#include "level/LevelTypes.h"

namespace vd {
class GameObject;
class Text;
class SkeletonAnimation;
}  // namespace vd

class IUnit {
public:
    virtual ~IUnit() = default;
    virtual vd::GameObject* ThisObject() = 0;
    virtual EUnitState State() const = 0;
    virtual void SetState(EUnitState state) = 0;
    virtual EUnitType Type() const = 0;
    virtual void DarknessRise() = 0;
    virtual void LightReturn() = 0;
};

class IRoomItem : public IUnit {
public:
    // A lock: while it is closed (Invalid) its room can be neither entered nor tapped.
    virtual bool IsLock() const = 0;
};

class IAttack {
public:
    virtual ~IAttack() = default;
    virtual int Damage() const = 0;
    virtual void SetDamage(int damage) = 0;
    virtual vd::Text* TxtDamage() const = 0;
    virtual void OnBeingAttacked() = 0;
    // Attacks the hero; `callback` (may be empty) runs when the blow lands.
    virtual void OnAttack(int damage, std::function<void()> callback) = 0;
};

class IAnim {
public:
    virtual ~IAnim() = default;
    virtual vd::SkeletonAnimation* Skeleton() const = 0;
    virtual void PlayIdle(bool isLoop) = 0;
    virtual void PlayAttack() = 0;
    virtual void PLayMove(bool isLoop) = 0;
    virtual void PlayDead() = 0;
    virtual void PlayWin(bool isLoop) = 0;
    virtual void PlayLose(bool isLoop) = 0;
};
