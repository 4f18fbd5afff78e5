// A showcase of every picture under assets/art with its name, laid out on one
// screen in the groups of assets/art/README.md, plus a row of animated figures
// and sample power numbers. `valdrune art gallery --screenshot FILE` saves it.
#pragma once

namespace vd {
class GameHost;
}

// Builds the gallery in the active scene of the current host; returns the number of pictures shown.
int BuildArtGallery();

// Builds a gallery of every enemy kind going through its death on a floor: standing,
// part way and at its last frame, so that each death can be judged by eye; returns the
// number of kinds shown.
int BuildDeathGallery();

// Builds a level as a player sees it, with the game's sizes: the home tower with
// the hero, a visit tower of enemies, items and the princess, their power numbers,
// and every figure going through its animations in turn.
void BuildLevelPreview();
