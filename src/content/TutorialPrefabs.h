// The tutorial objects a level file asks for with "tutorial": "drag" gives
// the first level's tutorial (the hand dragging the hero to a room, then the
// power numbers explained; shown once per game), "tap" a step-by-step
// tutorial with one hint per drop for the rooms of the first enemy tower
// (stored as done per level). Hints stand in the world over the towers.
#pragma once

#include <optional>

#include "platform/Prefab.h"

class LevelTemplate;

namespace TutorialPrefabs {
std::optional<vd::Prefab> For(const LevelTemplate& level);
}
