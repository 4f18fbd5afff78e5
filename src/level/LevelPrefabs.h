// The object templates of a level's pieces: rooms, towers, the hero, each enemy
// kind, the princess and each room item, with their colliders on the game's
// physics layers, their animated figures, labels and effects. Rooms are laid
// out in room units (400 x 300 per room, one unit = 0.01 world units).
#pragma once

#include "level/LevelTemplate.h"
#include "platform/Prefab.h"

namespace LevelLayers {
constexpr int Hero = 8;        // the hero's body and feet
constexpr int Target = 9;      // what the hero's search finds: enemies, items, the princess
constexpr int Ground = 10;     // room floors
constexpr int HeroSearch = 11; // the hero's search area
constexpr int Room = 12;       // rooms (presses and taps)
constexpr int Gem = 13;        // single gems resting on the floor
// The layer collision rules of the game scene (current physics world).
void ApplyCollisionMatrix();
}  // namespace LevelLayers

namespace LevelPrefabs {
vd::Prefab Room();
vd::Prefab Hero(const LevelEntity& hero);
vd::Prefab Actor(const LevelEntity& actor, float x);
vd::Prefab ItemOf(const LevelEntity& item, float x);
vd::Prefab Level(const LevelTemplate& level);
// World placement of the towers: the hero's tower at x = -5, enemy towers from x = 5 every 10.
constexpr float kGroundY = -9;
}  // namespace LevelPrefabs
