// The level's chest: the hero opens it with a key; in a chest level opening it wins.
// An opened chest is Invalid, so the hero never opens it twice.
#pragma once

#include "actors/Item.h"
#include "level/IUnit.h"
#include "platform/Physics2D.h"
#include "platform/SkeletonAnimation.h"

class ItemChest : public Item, public IAnim {
public:
    vd::SkeletonAnimation* skeleton = nullptr;
    vd::Rigidbody2D* rigid = nullptr;
    vd::Collider2D* coll2D = nullptr;

    void Collect(IUnit* affectTarget) override;
    vd::SkeletonAnimation* Skeleton() const override { return skeleton; }
    void PlayIdle(bool) override {}
    void PlayAttack() override {}
    void PLayMove(bool) override {}
    void PlayDead() override {}
    void PlayWin(bool isLoop) override;
    void PlayLose(bool isLoop) override;

protected:
    void Awake() override;
};
