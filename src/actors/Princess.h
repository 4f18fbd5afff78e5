// The princess: reached rather than fought. A hero without a key cannot free
// her while she is behind a lock; her rescue wins the level in any level.
#pragma once

#include "level/Unit.h"
#include "platform/Graphics.h"
#include "platform/Physics2D.h"
#include "platform/SkeletonAnimation.h"

class Princess : public Unit, public IAnim {
public:
    vd::SkeletonAnimation* skeleton = nullptr;
    vd::Rigidbody2D* rigid2D = nullptr;
    vd::Collider2D* coll2D = nullptr;
    vd::Image* lockObj = nullptr;
    vd::Image* lockObj2 = nullptr;

    EUnitType Type() const override { return EUnitType::Princess; }
    const char* KindName() const override { return "Princess"; }
    vd::Image* LockObj() const { return lockObj; }
    void SetLockObj(vd::Image* i) { lockObj = i; }
    vd::Image* LockObj2() const { return lockObj2; }
    void OnBeingAttacked() override {}
    void OnAttack(int, std::function<void()>) override {}

    vd::SkeletonAnimation* Skeleton() const override { return skeleton; }
    void PlayIdle(bool isLoop) override;
    void PlayAttack() override {}
    void PLayMove(bool) override {}
    void PlayDead() override;
    // Her rescue: drawn above the room, the win (or the Rescue Party candy) and the counters.
    void PlayWin(bool isLoop) override;
    void PlayLose(bool) override {}

protected:
    void Awake() override;
    void Start() override;
};
