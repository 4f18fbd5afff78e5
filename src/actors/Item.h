// The base of every room item (equipment, chest, lock, gem group...): a state
// and a type like a unit, a kind (EquipType), and Collect, through which the
// item acts on the hero that used it.
#pragma once

#include "actors/ItemType.h"
#include "level/IUnit.h"
#include "platform/Component.h"

class Item : public vd::Component, public IRoomItem {
public:
    ItemType EquipType = ItemType::None;

    vd::GameObject* ThisObject() override { return &gameObject(); }
    EUnitState State() const override { return state_; }
    void SetState(EUnitState s) override { state_ = s; }
    EUnitType Type() const override { return EUnitType::Item; }
    void DarknessRise() override {}
    void LightReturn() override {}
    bool IsLock() const override { return false; }
    // The item acts on the unit that used it (always the hero).
    virtual void Collect(IUnit* affectTarget) = 0;

protected:
    // A destroyed item (a used trap) leaves its room's item list, so that the room tests never
    // read it after it is gone.
    void OnDestroy() override;

private:
    EUnitState state_ = EUnitState::Normal;
};
