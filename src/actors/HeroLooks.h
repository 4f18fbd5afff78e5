// How the hero's fights and item uses look and sound: the attack of each held
// weapon with its projectiles, elemental shots, thunder, tornado and the hit
// and blood effects on the target (placed by the target's look row, so that
// they land on a dragon head high on the wall or on a kraken's arm), and the use
// pose of each item kind. Nothing here changes a number or a turn, except the
// key pose, which gives the hero its key and starts the key's flight.
#pragma once

#include <string>

#include "actors/ItemType.h"

class Player;

namespace HeroLooks {
// Plays the attack of the hero's held kind; returns the animation chosen.
std::string PlayAttack(Player& hero);
// The blood on the current target, when the hero wins (never on a kind that does not bleed).
void PlayBloodEnemy(Player& hero, const std::string& attack);
// The use pose and sound for an item kind.
void PlayUseItem(Player& hero, ItemType type);
}  // namespace HeroLooks
