// The meta game's windows (world, castle and world-choice screens, the skins
// screens, the monster library with its info window, the shop), built in code
// and registered with the popup catalogue so that the popup controller makes
// one hidden instance of each. Other screens open them with
// PopupController::Instance()->Show<WorldPopup>() and the like.
#pragma once

#include <string>

#include "level/LevelTypes.h"
#include "platform/ActorLook.h"
#include "platform/Transform.h"

// Adds the builders of every meta window to PopupCatalog (called once by RegisterGamePopups in flow/GamePopups).
void RegisterMetaPopups();

namespace MetaFigures {
// An animated figure of the hero or the princess for an interface, feet at `feet`, fitting `size`,
// wearing the player's skin and following every change of it (head ornament included).
vd::ActorLook* WornFigure(vd::Transform& parent, const std::string& name, vd::Vec2 feet, vd::Vec2 size,
                          EUnitType character);
}  // namespace MetaFigures
