// Every enemy kind a level file may name, and how each is put on its object
// template: the kinds are the rows of the enemy look catalogue; a kind with
// code of its own (timed effects, the swordsman's sword, the kraken's pieces)
// gets its class, every other kind a plain Enemy playing its row, and each
// gets the row's effect slots as children.
#pragma once

#include <string>
#include <vector>

#include "platform/Prefab.h"

struct LevelEntity;

namespace EnemyCatalog {
// Every enemy kind of the look catalogue, by name, sorted.
const std::vector<std::string>& Kinds();
// The kinds built by a class of their own (each needs a row in the catalogue).
const std::vector<std::string>& CodedKinds();
// Adds the kind's component (number from `e.power`, its look row) and effect children; false for a
// kind without a row.
bool Add(vd::Prefab& p, const LevelEntity& e);
// Whether the kind stands on a physics body (the dragon head hangs on the wall).
bool HasRigidBody(const std::string& kind);
// Whether the kind's number counts against the hero's (shown negative).
bool Subtracts(const std::string& kind);
}  // namespace EnemyCatalog
