// The Thanksgiving turkey a unit may carry (level templates mark a foe with
// "turkey": true; the unit removes it when it wakes outside the event). When
// the hero strikes the unit, Move counts the turkey on the shown total at once,
// then the turkey swells, jumps to the level screen's turkey counter and
// disappears there. The turkey counts once, however often the unit is struck.
#pragma once

#include "level/UnitPickup.h"
#include "platform/Ease.h"
#include "platform/ParticleSystem.h"
#include "platform/Prefab.h"

class TGTurkeyTotal;

class TGTurkey : public UnitPickup {
public:
    float Duration = 0.5f;             // kept for designers; the jump takes its fixed 0.5 s
    vd::Ease Ease = vd::Ease::InBack;  // likewise not read by the jump
    float JumpPower = 4;               // height of the jump's arc, in world units
    vd::ParticleSystem* FX = nullptr;
    TGTurkeyTotal* tGTurkeyTotal = nullptr;

    void Move();
    // Carried only while Thanksgiving runs; a strike sets it moving.
    bool Available() const override;
    void Collect() override { Move(); }
    // The turkey a level places on a unit's shoulder: its picture, world-space layer and burst.
    static vd::Prefab Template();
    bool IsMoving() const { return moving_; }

protected:
    void Start() override;

private:
    bool moving_ = false;
};
