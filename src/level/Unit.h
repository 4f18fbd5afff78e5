// The base of every actor that stands in a room (the hero, the princess and
// each enemy): its state, its power number with the label that shows it, the
// tint of its blood and its drawing layer. When it wakes it writes its number
// into the label (grouped thousands, "1,200"; negated for the enemy kinds
// whose number counts against the hero).
//
// Power numbers saturate at kMaxPower (either sign) instead of wrapping: the
// level files keep every starting number at kMaxEntityPower or less, so a hero
// held at the cap still beats exactly the enemies it would have beaten, and the
// label never shows a wrapped, negative number.
#pragma once

#include <cstdint>
#include <string>

#include "level/IUnit.h"
#include "level/LevelContext.h"
#include "platform/Canvas.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Text.h"

class LevelMap;

class Unit : public vd::Component, public IUnit, public IAttack {
public:
    EUnitState state = EUnitState::Normal;
    vd::Text* txtDamage = nullptr;
    int damage = 0;
    vd::Color ColorBlood{0.8f, 0.05f, 0.05f, 1};
    vd::Canvas* canvas = nullptr;  // the unit's own drawing layer; NumberedUnits orders it

    vd::GameObject* ThisObject() override { return &gameObject(); }
    EUnitState State() const override { return state; }
    void SetState(EUnitState s) override { state = s; }
    static constexpr int kMaxEntityPower = 1'000'000'000;  // the largest number a level file may give
    static constexpr int kMaxPower = 2'000'000'000;        // where a grown number stops
    // `value` held within [-kMaxPower, kMaxPower].
    static int SaturatePower(int64_t value);

    int Damage() const override { return damage; }
    void SetDamage(int d) override { damage = d; }
    vd::Text* TxtDamage() const override { return txtDamage; }
    void DarknessRise() override {}
    void LightReturn() override {}

    // The hero struck the unit: a pickup it carries (a Thanksgiving turkey) is collected.
    void CollectPickup();
    // Whether the label shows the number negated (enemies that subtract).
    virtual bool ShowsNegativeNumber() const { return false; }
    // The actor's kind ("EnemyMelee", as level files name foes); what a foe does is its look row's.
    virtual const char* KindName() const { return "Unit"; }
    // Base of the drawing-layer order NumberedUnits gives (the big kraken draws above the rest).
    virtual int CanvasOrderBase() const { return 5; }

    // Whether the unit waits for the player's drag or tap (the hero, between its moves).
    virtual bool AwaitsPlayer() const { return false; }

    // The level the unit stands in; the level hands itself over when it is installed.
    void JoinLevel(LevelMap& level) { level_ = &level; }
    LevelMap* Level() const { return level_; }
    // The level's context, or nullptr for a unit outside a level.
    LevelContext* Context() const;

    // "1,200": the number with comma-grouped thousands.
    static std::string FormatNumber(int value);

protected:
    void Awake() override;

private:
    LevelMap* level_ = nullptr;
};
