// Copies of one-shot effects (flames, shots, splashes, thunder, tornadoes):
// a fresh particle object made from the effect's name, placed in world space
// under a parent and started at once. The caller moves or destroys it.
#pragma once

#include <string>

#include "platform/Math.h"

namespace vd {
class GameObject;
class Transform;
}  // namespace vd

// The art an effect of this name draws its particles with.
std::string EffectArt(const std::string& name);
vd::GameObject* SpawnEffect(const std::string& name, vd::Transform* parent, vd::Vec3 worldPosition);
