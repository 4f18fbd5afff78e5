// The kingdom the player builds with coins: the universe is a list of worlds,
// each world a list of castles, each castle a sequence of stages built in order.
// A stage's built flag is stored under its Id (a key space shared with the
// skins). This is the model; the screens come on top of it. Loaded from
// assets/catalogues/universe.json.
#pragma once

#include <string>
#include <vector>

#include "data/WorldType.h"

class CatalogueReader;

struct CastleData {
    std::string Id;      // unique over every stage of every world; the built flag's key
    std::string Sprite;  // picture of the castle at this stage
    int Cost = 0;        // coins to build this stage

    bool IsUnlocked() const;
    void SetIsUnlocked(bool built) const;
};

class CastleResources {
public:
    std::vector<CastleData> Castles;  // stages in build order

    // The last built stage in order, or null when nothing is built.
    const CastleData* CastleCurrent() const;
    // Marks the first stage that is not built as built (nothing when all are). Spends no coins.
    void BuildOrUpgrade() const;
    bool IsComplete() const;
    // The stages' flags as "True"/"False" joined by "@".
    std::string ConvertData() const;
    // Stores the flags of ConvertData text for as many stages as both sides have; returns
    // false (storing nothing) when an entry is not a boolean.
    bool TransformData(const std::string& raw) const;
};

class WorldResources {
public:
    ::WorldType WorldType = ::WorldType::Desert;
    int LevelUnlock = 0;  // the campaign level from which the world is open
    std::vector<CastleResources> Castles;
    std::string background;  // picture on the world-choice screen
    // The game scene's backdrop behind this world's levels (one of LevelBackdrops()); empty:
    // one drawn at random for each level.
    std::string levelBackdrop;

    // The backdrops the game scene draws behind a level, by name: the everyday ones, then
    // "Halloween", which is also the party season's.
    static const std::vector<std::string>& LevelBackdrops();

    bool IsUnlocked() const;
    bool IsComplete() const;
    // The castles' strings joined by "|".
    std::string ConvertData() const;
    bool TransformData(const std::string& raw) const;
};

class UniverseResources {
public:
    std::vector<WorldResources> Worlds;

    static UniverseResources Load(const CatalogueReader& in);

    // The world the player looks at (null when keys::WorldCurrent names none of the catalogue).
    const WorldResources* WorldCurrent() const;
    // The first world open from level 0.
    const WorldResources* WorldDefault() const;
    std::vector<const WorldResources*> WorldsNotCurrent() const;
    // Something of `world` that is not built costs no more than the player's coins.
    bool IsNoti(const WorldResources& world) const;
    bool HasNotiBuild() const;
    bool HasNotiWorld() const;
    bool HasNotiUniverse() const;
    // One DataModel per world holding the world's string, as JsonHelper JSON.
    std::string ConvertData() const;
    // Reverse of ConvertData; returns false (storing nothing) when the text is not such JSON or
    // holds a flag that is not a boolean.
    bool TransformData(const std::string& raw) const;
};
