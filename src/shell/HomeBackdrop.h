// The home screen's backdrop (also behind the loading screen): the sky
// stretched over the whole screen, the clouds and the hero's castle at the
// layout's size in the middle, and the green hills stretched across the
// bottom, running on below the layout's edge. Built so on any screen shape
// the castle keeps its proportions and its place under the figures that stand
// on it, and no bars show beside or below it.
#pragma once

#include "platform/GameObject.h"

namespace HomeBackdrop {

// Builds the backdrop under `parent` (a screen canvas) as an object named `name`.
vd::GameObject* Build(vd::Transform& parent, const char* name);

}  // namespace HomeBackdrop
