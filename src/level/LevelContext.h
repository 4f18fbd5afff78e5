// What an installed level shares with the level flow around it. The flow fills
// in what the towers and actors read (the room template a growing tower adds,
// the season's tower look, the camera's resting place, whether play is on and
// whether the player may touch) and connects to the signals the level raises:
// the hero won or lost, a tutorial step, the opening camera moves taking the
// player's touch input and giving it back, the fighter overlay and the slicing
// cursor. The level keeps here what its actors share with each other (the
// hero, the tutorial's hold, the kraken's pieces, the room lock) and the
// rooms' touches, which the room picker hears.
//
// The context belongs to the LevelMap and goes with it: nothing in the level
// holds on to the flow, and a connection the flow keeps ends by itself when the
// level is cleared.
#pragma once

#include <vector>

#include "level/LevelTypes.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Signal.h"

namespace vd {
class GameObject;
struct Prefab;
}  // namespace vd
class RoomTower;
class Unit;

// What the in-level tutorial hears from the hero.
enum class TutorialStep { StartRound, Moved };

// The season's look of the towers, from the game scene's backdrop (a world's own backdrop
// brings its towers: the Inferno's volcanic stone, Olympus's marble).
enum class TowerSeason { Plain, Japan, Sea, Halloween, Inferno, Olympus };

// The tower look catalogue's name of a season's look ("Japan", ...); null for the plain look.
const char* TowerLookName(TowerSeason season);

// What the pointer did to a room: pressed on it, left it, or tapped it (pressed and released over it).
enum class RoomTouch { Pressed, Left, Tapped };

struct LevelContext {
    LevelContext() = default;
    LevelContext(const LevelContext&) = delete;
    LevelContext& operator=(const LevelContext&) = delete;

    // Filled in by the level flow when it installs the level, and kept current by it.
    const vd::Prefab* roomPrefab = nullptr;  // the room a growing tower adds
    TowerSeason season = TowerSeason::Plain;
    vd::Vec3 cameraRest{};  // where the camera rests once the opening moves are over
    EGameState gameState = EGameState::None;
    bool touchEnabled = false;  // the player may drag or tap the hero now
    bool played = false;        // a level flow plays the level (it animates the figures itself)

    // Kept by the level.
    Unit* hero = nullptr;
    bool onboarding = false;  // a tutorial step waits for the player: the hero keeps still
    // While a tutorial step points at a room (counted from 0 in the enemy tower's list), the only
    // room a drop or a tap may send the hero to; -1: any room.
    int tutorialRoom = -1;
    // The kraken's pieces; they die with the kraken, which may fall before its arms.
    std::vector<vd::Ref<vd::GameObject>> krakenPieces;
    vd::Ref<vd::GameObject> roomLock;  // the level's lock, once an item has looked for it

    // Raised by the rooms, heard by the level's room picker.
    vd::Signal<RoomTower&, RoomTouch> roomTouched;

    // Raised by the level, heard by the flow.
    vd::Signal<> heroWon;
    vd::Signal<> heroLost;
    vd::Signal<TutorialStep> tutorialStep;
    vd::Signal<bool> touchInput;  // false: an opening camera move holds the player's touch; true: it gives it back
    vd::Signal<> fighterOverlay;  // the opening camera move reached the hero's fight
    vd::Signal<bool> slicer;      // the hero is held by the finger (the slicing cursor follows it)
};
