/*
 * Checks level templates and the monster library and reports what it finds as sentences, changing
 * neither. StructuralFaults walks the enemy towers twice, first to tally actors and items and
 * report empty rooms, then to gather teleport ends and kraken parts; the condition, key and lock
 * checks come last because they need the finished tallies. CheckLibrary works on a whole campaign,
 * comparing each monster's unlock level with the index FirstAppearances finds for its kind. The
 * methods are static and share no state between calls.
 */
#include "content/LevelValidator.h"

#include <algorithm>

#include "data/LibraryResources.h"

namespace {

// rfind from position 0 can match only at the start, so this is a prefix test: "EnemyWolf" passes,
// "Princess" does not.
bool IsEnemyKind(const std::string& kind) { return kind.rfind("Enemy", 0) == 0; }

std::string RoomName(size_t tower, size_t room) {
    return "enemyTowers[" + std::to_string(tower) + "].rooms[" + std::to_string(room) + "]";
}

// Visits rooms tower by tower from index 0 up, and never the home tower. The order of room faults
// and the choice of the first locked room follow from this.
template <typename F>
void ForEachEnemyRoom(const LevelTemplate& level, F f) {
    for (size_t t = 0; t < level.enemyTowers.size(); ++t)
        for (size_t r = 0; r < level.enemyTowers[t].rooms.size(); ++r) f(t, r, level.enemyTowers[t].rooms[r]);
}

bool Has(const std::vector<LevelEntity>& list, const std::string& kind) {
    return std::any_of(list.begin(), list.end(), [&](const LevelEntity& e) { return e.kind == kind; });
}

}  // namespace

// The kinds are alternatives: StructuralFaults is content with one of them, and when none is
// present its message names the first, so KillWolf complains of EnemyWolf.
std::vector<std::string> LevelValidator::ConditionKinds(ELevelCondition c) {
    switch (c) {
        case ELevelCondition::KillDemon: return {"EnemyDemon"};
        case ELevelCondition::KillDragon: return {"EnemyDragon"};
        case ELevelCondition::KillGhost: return {"EnemyGhost"};
        case ELevelCondition::KillWolf: return {"EnemyWolf", "EnemyWolfGhost"};
        case ELevelCondition::KillBear: return {"EnemyBear"};
        case ELevelCondition::KillYeti: return {"EnemyYeti"};
        case ELevelCondition::KillPoliceStick: return {"EnemyPoliceStick"};
        case ELevelCondition::KillSpider: return {"EnemySpider", "EnemySpider2"};
        case ELevelCondition::KillDragonGold: return {"EnemyDragonGold"};
        case ELevelCondition::KillFire: return {"EnemyFire"};
        default: return {};  // KillBone has no enemy kind of its own: any enemy will do
    }
}

std::vector<std::string> LevelValidator::LibraryKinds(const LibraryData& monster) {
    // A monster is drawn with the animation set of its enemy kind ("EnemyGoblin").
    if (monster.SkeDataAsset.rfind("Enemy", 0) == 0) return {monster.SkeDataAsset};
    return {};
}

int LevelValidator::EnemyRooms(const LevelTemplate& level) {
    int n = 0;
    for (const auto& t : level.enemyTowers) n += static_cast<int>(t.rooms.size());
    return n;
}

int LevelValidator::Enemies(const LevelTemplate& level) {
    int n = 0;
    ForEachEnemyRoom(level, [&](size_t, size_t, const LevelRoomData& room) {
        // The bool adds 0 or 1, so an entry counts once whatever its own count field says.
        for (const auto& a : room.actors) n += IsEnemyKind(a.kind);
    });
    return n;
}

std::vector<std::string> LevelValidator::StructuralFaults(const LevelTemplate& level) {
    std::vector<std::string> faults;
    int keys = 0, locks = 0, chests = 0, gems = 0, princesses = 0, lockedPrincesses = 0, enemies = 0;
    std::vector<std::string> lockRooms;
    bool keyOutsideLockedRooms = false;
    std::map<std::string, int> kinds;
    ForEachEnemyRoom(level, [&](size_t t, size_t r, const LevelRoomData& room) {
        // Settled before the items are walked, so a key listed ahead of the lock in the same room
        // still counts as locked in.
        const bool locked = Has(room.items, "Lock");
        if (locked) lockRooms.push_back(RoomName(t, r));
        // An enemy, a princess or an item other than a lock gives the hero a reason to enter. A
        // room with only a lock, or only other actors, is reported as empty.
        bool somethingToDo = false;
        for (const auto& a : room.actors) {
            ++kinds[a.kind];
            if (IsEnemyKind(a.kind)) ++enemies, somethingToDo = true;
            if (a.kind == "Princess") {
                ++princesses, somethingToDo = true;
                if (a.locked) ++lockedPrincesses;
            }
        }
        for (const auto& i : room.items) {
            ++kinds[i.kind];
            if (i.kind == "Key") {
                ++keys;
                if (!locked) keyOutsideLockedRooms = true;
            }
            if (i.kind == "Lock") ++locks;
            else somethingToDo = true;
            if (i.kind == "Chest") ++chests;
            if (i.kind == "Gems") ++gems;
        }
        if (!somethingToDo) faults.push_back(RoomName(t, r) + ": the room is empty, the hero can never enter it");
    });
    for (const auto& room : level.homeTower.rooms)
        for (const auto& i : room.items)
            faults.push_back("homeTower: the item \"" + i.kind +
                             "\" stands in the hero's tower, where the hero never uses it");

    // Teleports come in pairs: two ends of one name, in two rooms of the same enemy tower.
    std::map<std::string, std::vector<std::pair<size_t, size_t>>> ends;
    // Each EnemyKraken entry is one arm, while EnemyKraken1 entries add up their count. Three arms
    // against a count of 2 give a fault; three against 3 pass.
    int krakenArms = 0, krakenPieces = 0;
    ForEachEnemyRoom(level, [&](size_t t, size_t r, const LevelRoomData& room) {
        for (const auto& i : room.items)
            if (i.kind == "ItemTeleport") ends[i.pair].emplace_back(t, r);
        for (const auto& a : room.actors) {
            if (a.kind == "EnemyKraken") ++krakenArms;
            if (a.kind == "EnemyKraken1") krakenPieces += a.count;
        }
    });
    // A name enters the map together with its first end, so front() always exists. Each name gets
    // at most one fault: ends at (0,1) and (0,1) share a room, ends at (0,1) and (1,0) lie in
    // different towers.
    for (const auto& [pair, at] : ends) {
        const std::string where = RoomName(at.front().first, at.front().second);
        if (at.size() == 1) faults.push_back(where + ": the teleport \"" + pair + "\" has no partner");
        else if (at.size() > 2)
            faults.push_back("the teleport \"" + pair + "\" has " + std::to_string(at.size()) +
                             " ends; a pair has two");
        else if (at[0] == at[1])
            faults.push_back(where + ": both ends of the teleport \"" + pair + "\" are in the same room");
        else if (at[0].first != at[1].first)
            faults.push_back(where + ": the teleport \"" + pair + "\" leads into another enemy tower");
    }
    if (krakenArms > krakenPieces)
        faults.push_back(std::to_string(krakenArms) + " kraken arms but the kraken's head has only " +
                         std::to_string(krakenPieces) + " pieces to sink");

    const ELevelCondition c = level.condition;
    const std::string cname = ToString(c);
    if (c == ELevelCondition::CollectChest && chests == 0)
        faults.push_back("condition CollectChest: the level has no chest in its enemy towers");
    if (c == ELevelCondition::CollectGold && gems == 0)
        faults.push_back("condition CollectGold: the level has no gem group in its enemy towers");
    if (c == ELevelCondition::SavePrincess && princesses == 0)
        faults.push_back("condition SavePrincess: the level has no princess in its enemy towers");
    if (IsWinCondition(c)) {
        if (enemies == 0) faults.push_back("condition " + cname + ": the level has no enemy to defeat");
        const auto wanted = ConditionKinds(c);
        // An empty list means the condition names no kind, which leaves the enemy count above as
        // the whole check. For KillWolf a level with just EnemyWolfGhost passes.
        if (!wanted.empty() &&
            std::none_of(wanted.begin(), wanted.end(), [&](const std::string& k) { return kinds.count(k) > 0; }))
            faults.push_back("condition " + cname + ": the level holds no " + wanted.front());
    }
    if (chests > 0 && keys == 0) faults.push_back("a chest needs a key to open, and the level has no key");
    if (lockedPrincesses > 0 && keys == 0) faults.push_back("a locked princess needs a key, and the level has no key");
    // A Lock item raises locks and also puts its room in lockRooms, so front() exists here. A room
    // with two locks is listed once, which is why the next check uses the counter.
    if (locks > 0 && keys == 0) faults.push_back(lockRooms.front() + ": a lock without a key");
    if (locks > 1)
        faults.push_back("the level has " + std::to_string(locks) + " locks; a key opens only the first one");
    // Fires when every key lies in a room that has a lock; one key in a room without a lock is
    // enough to pass.
    if (locks > 0 && keys > 0 && !keyOutsideLockedRooms)
        faults.push_back(lockRooms.front() + ": the only key is behind the lock it opens");
    return faults;
}

std::map<std::string, int> LevelValidator::FirstAppearances(const std::vector<const LevelTemplate*>& levels) {
    std::map<std::string, int> first;
    for (size_t i = 0; i < levels.size(); ++i) {
        // A null level is skipped but keeps its place, so in {A, null, B} a kind new in B gets
        // index 2.
        if (!levels[i]) continue;
        ForEachEnemyRoom(*levels[i], [&](size_t, size_t, const LevelRoomData& room) {
            // Levels are walked in ascending order, so the index stored first is the lowest and
            // must not be overwritten.
            for (const auto& a : room.actors)
                if (IsEnemyKind(a.kind) && !first.count(a.kind)) first[a.kind] = static_cast<int>(i);
        });
    }
    return first;
}

void LevelValidator::CheckLibrary(const std::vector<const LevelTemplate*>& levels, const LibraryResources& library,
                                  std::vector<std::string>& faults, std::vector<std::string>& notes) {
    const auto first = FirstAppearances(levels);
    const auto& known = LevelTemplate::ActorKinds();
    for (const auto& m : library.LibraryDatas) {
        const auto kinds = LibraryKinds(m);
        if (kinds.empty()) {
            notes.push_back("library monster \"" + m.Name + "\" stands for no enemy kind of the game; not checked");
            continue;
        }
        // -1 means no level holds the monster; 0 is a real index, the first level.
        int at = -1;
        bool placeable = false;
        for (const auto& k : kinds) {
            placeable |= std::find(known.begin(), known.end(), k) != known.end();
            auto it = first.find(k);
            if (it != first.end() && (at < 0 || it->second < at)) at = it->second;
        }
        // LevelUnlock counts from 0 and level names from 1, so 4 is written as "level index 4
        // (Level5)".
        const std::string unlock = "unlocks at level index " + std::to_string(m.LevelUnlock) + " (Level" +
                                   std::to_string(m.LevelUnlock + 1) + ")";
        if (at < 0) {
            if (placeable)
                notes.push_back("library monster \"" + m.Name + "\" " + unlock + " but no level holds it yet");
            else
                notes.push_back("library monster \"" + m.Name + "\": " + kinds.front() +
                                " is not a kind levels can place yet");
        } else if (at != m.LevelUnlock) {
            // Unlocking too early and too late are both faults: LevelUnlock 4 with a first
            // appearance at index 6 reads Level5 against Level7.
            faults.push_back("library monster \"" + m.Name + "\" " + unlock + " but first appears in Level" +
                             std::to_string(at + 1));
        }
    }
}
