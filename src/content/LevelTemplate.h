// A level as designers write it, and the object template the game installs.
// A level file (assets/levels/Level<N>.json, format in assets/levels/README.md)
// lists the hero's tower and the enemy towers in the order the hero clears
// them; each tower its rooms from top to bottom; each room its actors and
// items with their kind, power number and options; and the level's condition,
// opening camera move and tutorial. Parse checks everything and names the
// field that is wrong; Build turns the level into the object tree.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "level/LevelTypes.h"
#include "platform/Prefab.h"
#include "platform/Result.h"

struct LevelEntity {
    std::string kind;            // "Hero", "EnemyMelee", "Sword", "Chest", "Gems"...
    int power = 0;               // the power number (or the item's bonus or loss)
    std::optional<float> x;      // place across the room, -180 (left wall) to 180 (right wall)
    bool sword = false;          // EnemyMelee: fights with a sword
    bool turkey = false;         // a foe: carries a Thanksgiving turkey (shown only during the event)
    bool locked = false;         // Princess: behind a lock that needs a key
    std::string equip = "None";  // Hero: the weapon held at the start
    int count = 3;               // Gems: gems in the group
    float duration = 0.5f, durationIncreasePerGem = 0.1f;  // Gems: flight times
    std::string pair;                                      // ItemTeleport: the name shared by the two ends of a pair
};

struct LevelRoomData {
    std::vector<LevelEntity> actors;
    std::vector<LevelEntity> items;
};

struct LevelTowerData {
    std::vector<LevelRoomData> rooms;
};

class LevelTemplate {
public:
    std::string address;
    std::string name;  // the designer's title of the level
    std::string idea;  // the one thing the level is about, in a few words (the designer's note)
    ELevelCondition condition = ELevelCondition::KillAll;
    float DurationMoveCamera = 0;
    std::string tutorial = "none";
    // The room each tutorial step points at, counted from 0 in the enemy tower's room list
    // at that step (as `valdrune play --moves` counts): the start of a winning order.
    std::vector<int> hints;
    LevelTowerData homeTower;
    std::vector<LevelTowerData> enemyTowers;
    vd::Prefab prefab;  // the object tree, built by Parse
    int CurrentRealLevelIndex = -1;
    int CurrentFakeLevelIndex = -1;

    void SetLevelLoaded(int realLevelIndex, int fakeLevelIndex) {
        CurrentRealLevelIndex = realLevelIndex;
        CurrentFakeLevelIndex = fakeLevelIndex;
    }

    // Reads and checks a level; on bad input the error is
    // "<source>: <field path>: <what is wrong>".
    static vd::Result<std::shared_ptr<LevelTemplate>> Parse(const std::string& text, const std::string& source);
    // How many steps the level's tutorial shows: one for the drag, one per room of the
    // first enemy tower (at most three) for the taps, none without a tutorial.
    int TutorialSteps() const;
    // The actor and item kinds a level file may use.
    static const std::vector<std::string>& ActorKinds();
    static const std::vector<std::string>& ItemKinds();
};
