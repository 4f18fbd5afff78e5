// The enemy kinds a level file may name beyond the first four, and how each is
// put on its object template: its component and the effect objects its
// attacks and deaths play (flames, webs, shots, the kraken's pieces).
#pragma once

#include <string>
#include <vector>

#include "platform/Prefab.h"

struct LevelEntity;

namespace EnemyCatalog {
// Every enemy kind this catalogue builds, by class name.
const std::vector<std::string>& Kinds();
// Adds the kind's component (number from `e.power`) and effect children; false for a kind it does not know.
bool Add(vd::Prefab& p, const LevelEntity& e);
// Whether the kind stands on a physics body (the dragon head hangs on the wall).
bool HasRigidBody(const std::string& kind);
}  // namespace EnemyCatalog
