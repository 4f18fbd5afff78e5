// Room items that cost the hero: the broken wall it pushes through, the
// spike trap, the bomb and the bow trap. Each takes its loss from the hero's
// number after its own delay (the bomb takes half, so it never kills); a
// loss that kills the hero leaves the trap as it was (a spike trap is
// destroyed all the same). Survived, the trap is spent: walls and bombs are
// switched off, spike traps destroyed, and the label hides.
#pragma once

#include "actors/Item.h"
#include "platform/SkeletonAnimation.h"
#include "platform/Text.h"

class Player;

class ItemTrap : public Item {
public:
    vd::SkeletonAnimation* skeleton = nullptr;
    std::string particle = "Explosion";  // the bomb's explosion effect
    vd::Text* txtDamage = nullptr;
    int damage = 0;

    void Collect(IUnit* affectTarget) override;

protected:
    void Awake() override;

private:
    void DecreaseDamage(Player* hero, int amount);
    void Anim(const char* name);
};
