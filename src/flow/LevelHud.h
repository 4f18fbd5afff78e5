// The level screen's own controls, over the towers: the home, replay and
// castle buttons in the bottom-left corner, and the skip-level video button in
// the bottom-right one. They act only while a level is being played, and they
// slide off the screen when the level ends (the flow's slide-out list) and come
// back with the next level.
#pragma once

#include "platform/GameObject.h"

class GameController;

namespace LevelHud {
// Builds the controls under `canvas` (a screen canvas) and hands their slide-outs to `gc`.
void Build(vd::Transform& canvas, GameController& gc);
}  // namespace LevelHud
