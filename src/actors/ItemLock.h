// A lock that closes a room: while it is closed the room can be neither entered
// nor tapped. The hero's key flies to its lock position and opens it.
#pragma once

#include "actors/Item.h"
#include "level/IUnit.h"
#include "level/LevelContext.h"
#include "platform/SkeletonAnimation.h"

class ItemLock : public Item, public IAnim {
public:
    vd::SkeletonAnimation* skeleton = nullptr;
    vd::Transform* lockPosition = nullptr;

    ItemLock() { EquipType = ItemType::Lock; }
    vd::Transform* LockPosition() const { return lockPosition; }
    void Collect(IUnit*) override {}
    bool IsLock() const override { return true; }
    // The level's lock (looked for once an item asks; null in a level without one).
    static ItemLock* InLevel(LevelContext* level);
    vd::SkeletonAnimation* Skeleton() const override { return skeleton; }
    void PlayIdle(bool) override {}
    void PlayAttack() override {}
    void PLayMove(bool) override {}
    void PlayDead() override {}
    // Opens: "Open", then after 1.5 s a 0.5 s fade; then the lock is switched off.
    void PlayWin(bool isLoop) override;
    void PlayLose(bool isLoop) override;

protected:
    void Awake() override;
    void Start() override;
};
