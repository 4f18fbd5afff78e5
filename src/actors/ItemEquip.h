// Equipment the hero picks up in a room: weapons, food, potions and keys. Using
// it changes the hero's number by the kind's rule, may make the hero hold it
// and wear its attachment, and counts for daily quests. It hovers while it
// waits; keys jump to point the player to them when a lock or chest needs one,
// and a used key flies to the level's lock and opens it.
#pragma once

#include <string>

#include "actors/Item.h"
#include "platform/Graphics.h"
#include "platform/Text.h"

class WavyAnimation;

class ItemEquip : public Item {
public:
    std::string itemSwordSkin;
    std::string badge;  // what the item's label says it gives ("+5", "x2"), written by the level's builder
    vd::Image* render = nullptr;
    vd::Text* txtDamage = nullptr;
    int damage = 0;
    WavyAnimation* wavyAnimation = nullptr;

    void Collect(IUnit* affectTarget) override;
    void AddJumpAnimation();
    // After the hero's key pose: off after 0.5 s without a lock; with one, a flight to it that opens it.
    void StartKeyFlight();

protected:
    void Awake() override;
};
