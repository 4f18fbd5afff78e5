// The object templates of a level's pieces: rooms, towers, the hero, each enemy
// kind, the princess and each room item, with their colliders on the game's
// physics layers, their animated figures, labels and effects. Rooms are laid
// out in room units (400 x 300 per room, one unit = 0.01 world units).
#pragma once

#include <string>

#include "content/LevelTemplate.h"
#include "platform/Math.h"
#include "platform/Prefab.h"

namespace LevelLayers {
constexpr int Hero = 8;         // the hero's body and feet
constexpr int Target = 9;       // what the hero's search finds: enemies, items, the princess
constexpr int Ground = 10;      // room floors
constexpr int HeroSearch = 11;  // the hero's search area
constexpr int Room = 12;        // rooms (presses and taps)
constexpr int Gem = 13;         // single gems resting on the floor
constexpr int Grab = 14;        // where a finger takes hold of the hero: its whole figure; touches nothing
// The layer collision rules of the game scene (current physics world).
void ApplyCollisionMatrix();
}  // namespace LevelLayers

namespace LevelPrefabs {
vd::Prefab Room();
vd::Prefab Hero(const LevelEntity& hero);
vd::Prefab Actor(const LevelEntity& actor, float x);
vd::Prefab ItemOf(const LevelEntity& item, float x);
vd::Prefab Level(const LevelTemplate& level);
// World placement of the towers: the hero's tower at x = -3.5, enemy towers from x = 3.5 every 7,
// so that two towers fill the portrait view side by side.
constexpr float kGroundY = -9;
constexpr float kTowerSpacing = 7;
constexpr float kTowerWidth = 4.4f;
// The hero's search area (room units). Wide enough to reach anything in its own room from
// wherever the hero stands in it, and short of the next tower's rooms at kTowerSpacing.
inline constexpr vd::Vec2 kSearchArea{600, 160};
// Figures (hero, enemies, princess) stand about three quarters of a room tall, their power
// numbers bold above their heads.
inline constexpr vd::Vec2 kFigureSize{250, 220};
constexpr float kFigureLabelY = 195;
constexpr int kPowerFontSize = 54;
// Gives `p` an animated figure of `kind` playing `idle`: it fits `size` keeping its art's
// proportions, standing on `feet` (the bottom of its body, from the object's origin).
void AddFigure(vd::Prefab& p, const std::string& kind, const std::string& idle, vd::Vec2 size = kFigureSize,
               vd::Vec2 feet = {0, -50});
}  // namespace LevelPrefabs
