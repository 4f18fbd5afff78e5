#include "data/UniverseResources.h"

#include <algorithm>

#include "data/CatalogueReader.h"
#include "data/Data.h"
#include "data/DataModel.h"
#include "data/JsonHelper.h"
#include "data/TextFlags.h"

bool CastleData::IsUnlocked() const { return Data::IsUnlocked(Id); }

void CastleData::SetIsUnlocked(bool built) const { Data::SetIsUnlocked(Id, built); }

// The last built stage in list order: flags True, True, False give the second stage. Null means
// nothing is built yet.
const CastleData* CastleResources::CastleCurrent() const {
    const CastleData* last = nullptr;
    for (const CastleData& c : Castles)
        if (c.IsUnlocked()) last = &c;
    return last;
}

// Builds the first unbuilt stage and stops there; a complete castle is left as it is. Coins are
// neither checked nor taken here, so paying is up to the caller.
void CastleResources::BuildOrUpgrade() const {
    for (const CastleData& c : Castles)
        if (!c.IsUnlocked()) {
            c.SetIsUnlocked(true);
            return;
        }
}

// A castle without stages counts as complete, since all_of is true for an empty range.
bool CastleResources::IsComplete() const {
    return std::all_of(Castles.begin(), Castles.end(), [](const CastleData& c) { return c.IsUnlocked(); });
}

std::string CastleResources::ConvertData() const {
    std::vector<bool> flags;
    for (const CastleData& c : Castles) flags.push_back(c.IsUnlocked());
    return TextFlags::Join(flags, '@');
}

namespace {
// Parsed flags of one castle, checked before anything is stored.
std::optional<std::vector<bool>> ParseCastle(const std::string& raw) { return TextFlags::Parse(raw, '@'); }

// Matches flags to stages by position; surplus flags are dropped and stages without a flag keep
// their state.
void StoreCastle(const CastleResources& castle, const std::vector<bool>& flags) {
    for (size_t i = 0; i < flags.size() && i < castle.Castles.size(); ++i) castle.Castles[i].SetIsUnlocked(flags[i]);
}

// Gives one flag list per castle: "True@False|True" for two castles becomes {true, false} and
// {true}. Parts beyond the world's castles are dropped unparsed, while one bad part among the
// others refuses the whole text.
std::optional<std::vector<std::vector<bool>>> ParseWorld(const WorldResources& world, const std::string& raw) {
    std::vector<std::vector<bool>> out;
    const auto parts = TextFlags::Split(raw, '|');
    for (size_t i = 0; i < parts.size() && i < world.Castles.size(); ++i) {
        auto flags = ParseCastle(parts[i]);
        if (!flags) return std::nullopt;
        out.push_back(*flags);
    }
    return out;
}

void StoreWorld(const WorldResources& world, const std::vector<std::vector<bool>>& castles) {
    for (size_t i = 0; i < castles.size() && i < world.Castles.size(); ++i) StoreCastle(world.Castles[i], castles[i]);
}

// Looks at each unbuilt stage of each castle, whatever its place in the order. A price equal to
// the coins is enough.
bool Affordable(const WorldResources& world) {
    const int coins = Data::Get(keys::CoinTotal);
    for (const CastleResources& castle : world.Castles)
        for (const CastleData& stage : castle.Castles)
            if (!stage.IsUnlocked() && coins >= stage.Cost) return true;
    return false;
}
}  // namespace

bool CastleResources::TransformData(const std::string& raw) const {
    auto flags = ParseCastle(raw);
    if (!flags) return false;
    StoreCastle(*this, *flags);
    return true;
}

// Follows from the player's level instead of a stored flag: with LevelUnlock 10, level 9 is locked
// and level 10 is open.
bool WorldResources::IsUnlocked() const { return Data::Get(keys::CurrentLevel) >= LevelUnlock; }

bool WorldResources::IsComplete() const {
    return std::all_of(Castles.begin(), Castles.end(), [](const CastleResources& c) { return c.IsComplete(); });
}

std::string WorldResources::ConvertData() const {
    std::string out;
    for (size_t i = 0; i < Castles.size(); ++i) {
        if (i) out += '|';
        out += Castles[i].ConvertData();
    }
    return out;
}

bool WorldResources::TransformData(const std::string& raw) const {
    auto castles = ParseWorld(*this, raw);
    if (!castles) return false;
    StoreWorld(*this, *castles);
    return true;
}

const std::vector<std::string>& WorldResources::LevelBackdrops() {
    static const std::vector<std::string> names{"Normal", "Forest", "Jav", "Sea", "Halloween", "Inferno", "Olympus"};
    return names;
}

UniverseResources UniverseResources::Load(const CatalogueReader& in) {
    UniverseResources u;
    in.Each("Worlds", [&](const CatalogueReader& w, int) {
        WorldResources world;
        world.WorldType = w.Enum("WorldType", WorldTypeNames());
        world.LevelUnlock = w.Int("LevelUnlock");
        if (world.LevelUnlock < 0 || world.LevelUnlock > Data::kMaxLevelNumber)
            w.Fail("LevelUnlock", "must be from 0 to " + std::to_string(Data::kMaxLevelNumber));
        world.background = w.String("background", "");
        world.levelBackdrop = w.String("LevelBackdrop", "");
        if (const auto& known = WorldResources::LevelBackdrops();
            !world.levelBackdrop.empty() && std::find(known.begin(), known.end(), world.levelBackdrop) == known.end()) {
            std::string names;
            for (const std::string& n : known) names += (names.empty() ? "" : ", ") + n;
            w.Fail("LevelBackdrop", "unknown backdrop \"" + world.levelBackdrop + "\" (expected one of " + names + ")");
        }
        w.Each("Castles", [&](const CatalogueReader& c, int) {
            CastleResources castle;
            c.Each("Castles", [&](const CatalogueReader& s, int) {
                CastleData stage;
                stage.Id = s.String("Id");
                if (stage.Id.empty()) s.Fail("Id", "must not be empty");
                stage.Sprite = s.String("Sprite", "");
                stage.Cost = s.Int("Cost");
                if (stage.Cost < 0) s.Fail("Cost", "must not be negative");
                castle.Castles.push_back(std::move(stage));
            });
            world.Castles.push_back(std::move(castle));
        });
        u.Worlds.push_back(std::move(world));
    });
    if (!u.WorldDefault()) in.Fail("Worlds", "no world has LevelUnlock 0 (the default world)");
    return u;
}

// Null when the stored world type is not in the catalogue, so callers need a check as in
// HasNotiBuild.
const WorldResources* UniverseResources::WorldCurrent() const {
    const WorldType current = Data::Get(keys::WorldCurrent);
    for (const WorldResources& w : Worlds)
        if (w.WorldType == current) return &w;
    return nullptr;
}

const WorldResources* UniverseResources::WorldDefault() const {
    for (const WorldResources& w : Worlds)
        if (w.LevelUnlock == 0) return &w;
    return nullptr;
}

std::vector<const WorldResources*> UniverseResources::WorldsNotCurrent() const {
    const WorldType current = Data::Get(keys::WorldCurrent);
    std::vector<const WorldResources*> out;
    for (const WorldResources& w : Worlds)
        if (w.WorldType != current) out.push_back(&w);
    return out;
}

bool UniverseResources::IsNoti(const WorldResources& world) const { return Affordable(world); }

bool UniverseResources::HasNotiBuild() const {
    const WorldResources* w = WorldCurrent();
    return w && Affordable(*w);
}

// Leaves out the current world, which HasNotiBuild covers, and needs the level as well as the
// coins. HasNotiBuild does not test the level.
bool UniverseResources::HasNotiWorld() const {
    for (const WorldResources* w : WorldsNotCurrent())
        if (w->IsUnlocked() && Affordable(*w)) return true;
    return false;
}

// Covers the current world too, but only if the player's level has reached it.
bool UniverseResources::HasNotiUniverse() const {
    for (const WorldResources& w : Worlds)
        if (w.IsUnlocked() && Affordable(w)) return true;
    return false;
}

std::string UniverseResources::ConvertData() const {
    std::vector<DataModel> models;
    for (const WorldResources& w : Worlds) models.push_back(DataModel{w.ConvertData()});
    return JsonHelper::ToJson(models);
}

// Worlds are matched by position, so their order in the catalogue must stay the same between
// backup and restore. Surplus models are ignored, and worlds without a model keep their progress.
bool UniverseResources::TransformData(const std::string& raw) const {
    auto models = JsonHelper::TryFromJson<DataModel>(raw);
    if (!models) return false;
    std::vector<std::vector<std::vector<bool>>> worlds;
    for (size_t i = 0; i < models->size() && i < Worlds.size(); ++i) {
        auto castles = ParseWorld(Worlds[i], (*models)[i].data);
        if (!castles) return false;
        worlds.push_back(*castles);
    }
    // Reached only once all the worlds have parsed, so a bad third world leaves the first two
    // untouched. The loop above capped the list at the size of Worlds, which keeps the index in
    // range.
    for (size_t i = 0; i < worlds.size(); ++i) StoreWorld(Worlds[i], worlds[i]);
    return true;
}
