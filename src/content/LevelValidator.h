// The level designer's checks of a campaign: structural faults of each level
// template (a condition the level cannot meet, a chest or lock without a key,
// a locked room holding the only key...) and the monster library's unlock
// levels against where each monster first appears. Solvability is the
// solver's part (LevelSolver); the levels command puts both together.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "content/LevelTemplate.h"

class LibraryResources;
struct LibraryData;

class LevelValidator {
public:
    // The faults of one parsed level, each a sentence naming the room or field; empty when sound.
    static std::vector<std::string> StructuralFaults(const LevelTemplate& level);
    // The enemy kinds a kill condition asks for (empty for KillAll and the non-kill conditions).
    static std::vector<std::string> ConditionKinds(ELevelCondition condition);
    // The enemy kind a monster of the library stands for, named by its animation set (empty when none).
    static std::vector<std::string> LibraryKinds(const LibraryData& monster);
    // Where each enemy kind first appears: level index (from 0) by kind.
    static std::map<std::string, int> FirstAppearances(const std::vector<const LevelTemplate*>& levels);
    // Library entries whose unlock level differs from the first appearance of their monster
    // (faults), and entries that name no enemy kind of the game or none placed yet (notes).
    static void CheckLibrary(const std::vector<const LevelTemplate*>& levels, const LibraryResources& library,
                             std::vector<std::string>& faults, std::vector<std::string>& notes);

    // Counts over the enemy towers.
    static int EnemyRooms(const LevelTemplate& level);
    static int Enemies(const LevelTemplate& level);
};
