// The room-item kinds a level file may name beyond the first ones (sword,
// food, key, chest, lock, gems), and how each is put on its object template:
// equipment (weapons, gloves, shield, holy water, the elemental orbs) on
// ItemEquip with its attachment skin, the traps on ItemTrap, and teleports
// on ItemTeleport, linked in pairs by name.
#pragma once

#include <string>
#include <vector>

#include "platform/Prefab.h"

struct LevelEntity;

namespace ItemCatalog {
// Every item kind this catalogue builds.
const std::vector<std::string>& Kinds();
// Whether a level file gives the kind a "power" (its bonus or loss).
bool TakesPower(const std::string& kind);
// The attachment skin the hero wears after using equipment of this kind ("" for none).
std::string AttachmentSkin(const std::string& kind);
// What an item's badge says it does to the hero's power: "+5" for a bonus, "+½" for food
// (half the hero's power again), "×2" for holy water and "×3" to "×6" for the elemental orbs;
// "" when it changes no number.
std::string BadgeText(const std::string& kind, int power);
// Builds the item on `p` (already named and placed); false for a kind it does not know.
bool Add(vd::Prefab& p, const LevelEntity& e);
}  // namespace ItemCatalog
