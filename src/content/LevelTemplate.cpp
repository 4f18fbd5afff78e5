#include "content/LevelTemplate.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "actors/ItemType.h"
#include "content/EnemyCatalog.h"
#include "content/ItemCatalog.h"
#include "content/LevelPrefabs.h"
#include "level/Unit.h"
#include "platform/JsonText.h"
#include "platform/Result.h"

using nlohmann::json;

// Built once, on the first call, and shared by reference afterwards. A catalogue kind already in
// the list is skipped, so each name appears once in the message that prints the known kinds.
const std::vector<std::string>& LevelTemplate::ActorKinds() {
    static const std::vector<std::string> kinds = {"Hero",        "Princess",   "EnemyMelee",
                                                   "EnemyGoblin", "EnemyKappa", "EnemyWolfGhost"};
    static const std::vector<std::string> all = [] {
        std::vector<std::string> k = kinds;
        for (const std::string& enemy : EnemyCatalog::Kinds())
            if (std::find(k.begin(), k.end(), enemy) == k.end()) k.push_back(enemy);
        return k;
    }();
    return all;
}

// Joins the two lists without looking for repeats, so a kind belongs in one or the other. Entity
// accepts these names for items, and LevelPrefabs::ItemOf has to be able to build each of them.
const std::vector<std::string>& LevelTemplate::ItemKinds() {
    static const std::vector<std::string> kinds = {"Sword", "Food", "Key", "Chest", "Lock", "Gems"};
    static const std::vector<std::string> all = [] {
        std::vector<std::string> k = kinds;
        k.insert(k.end(), ItemCatalog::Kinds().begin(), ItemCatalog::Kinds().end());
        return k;
    }();
    return all;
}

namespace {

// Holds just the source name for messages. The typed readers write through an out parameter; an
// absent field counts as success and leaves the out value alone, so the defaults in LevelEntity
// and LevelTemplate stand.
struct Reader {
    std::string source;

    vd::Failure Fail(const std::string& where, const std::string& what) const {
        return vd::Fail(source + ": " + where + ": " + what);
    }
    // The fields an object may have, as a short list of names (no set is made unless a field is wrong).
    struct Fields {
        // Holds 12 names, and Add relies on callers staying within that. The longest list now is
        // the top level's seven.
        std::array<const char*, 12> names{};
        size_t count = 0;
        Fields(std::initializer_list<const char*> list) {
            for (const char* n : list) Add(n);
        }
        void Add(const char* n) { names[count++] = n; }
        bool Has(const std::string& key) const {
            for (size_t i = 0; i < count; ++i)
                if (key == names[i]) return true;
            return false;
        }
    };
    // The caller must have checked that j is an object. The sorted set is made for the message
    // alone, and the first unknown field ends the walk.
    vd::Status Keys(const json& j, const std::string& where, const Fields& allowed) const {
        for (auto& [k, v] : j.items())
            if (!allowed.Has(k)) {
                const std::set<std::string> sorted(allowed.names.begin(), allowed.names.begin() + allowed.count);
                return Fail(where + "." + k, "unknown field (allowed: " + Join(sorted) + ")");
            }
        return vd::Ok();
    }
    static std::string Join(const std::set<std::string>& s) {
        std::string out;
        for (const auto& x : s) out += (out.empty() ? "" : ", ") + x;
        return out;
    }
    vd::Status Int(const json& j, const std::string& key, const std::string& where, int& out, int lo, int hi) const {
        // Tested before j[key], because indexing a const json object with a missing key is
        // undefined.
        if (!j.contains(key)) return vd::Ok();
        const json& v = j[key];
        // The type is checked before the range, so 2.5 gets a different message from a whole
        // number that is too large.
        if (!v.is_number_integer()) return Fail(where + "." + key, "must be a whole number");
        const auto n = vd::JsonText::Integer(v, lo, hi);
        if (!n) return Fail(where + "." + key, "must be from " + std::to_string(lo) + " to " + std::to_string(hi));
        out = static_cast<int>(*n);
        return vd::Ok();
    }
    vd::Status Float(const json& j, const std::string& key, const std::string& where, float& out, float lo,
                     float hi) const {
        if (!j.contains(key)) return vd::Ok();
        const json& v = j[key];
        if (!v.is_number()) return Fail(where + "." + key, "must be a number");
        const double d = v.get<double>();
        // Compared as a double, before narrowing, so 1e300 is refused by the range and never cast
        // to float. The bounds themselves are accepted.
        if (!std::isfinite(d) || d < lo || d > hi)
            return Fail(where + "." + key, "must be from " + Num(lo) + " to " + Num(hi));
        out = static_cast<float>(d);
        return vd::Ok();
    }
    // std::to_string writes six decimals, so -180 arrives as "-180.000000". The zeros go first and
    // then the bare point, leaving "-180"; the point stops the trimming before the number's own
    // zero.
    static std::string Num(float f) {
        std::string s = std::to_string(f);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }
    vd::Status Bool(const json& j, const std::string& key, const std::string& where, bool& out) const {
        if (!j.contains(key)) return vd::Ok();
        if (!j[key].is_boolean()) return Fail(where + "." + key, "must be true or false");
        out = j[key].get<bool>();
        return vd::Ok();
    }
    vd::Status Str(const json& j, const std::string& key, const std::string& where, std::string& out) const {
        if (!j.contains(key)) return vd::Ok();
        if (!j[key].is_string()) return Fail(where + "." + key, "must be a text");
        out = j[key].get<std::string>();
        return vd::Ok();
    }

    // Works in a fixed order: the kind first, since it decides which fields are allowed, then the
    // field names, then the values. Pass a fresh e, because absent fields keep whatever it already
    // holds.
    vd::Status Entity(const json& j, const std::string& where, bool isItem, LevelEntity& e) const {
        if (!j.is_object()) return Fail(where, "must be an object with a \"kind\"");
        if (!j.contains("kind") || !j["kind"].is_string()) return Fail(where + ".kind", "a kind is required");
        e.kind = j["kind"].get<std::string>();
        const auto& kinds = isItem ? LevelTemplate::ItemKinds() : LevelTemplate::ActorKinds();
        if (std::find(kinds.begin(), kinds.end(), e.kind) == kinds.end()) {
            std::string list;
            for (const auto& k : kinds) list += (list.empty() ? "" : ", ") + k;
            return Fail(where + ".kind", "unknown " + std::string(isItem ? "item" : "actor") + " kind \"" + e.kind +
                                             "\" (known: " + list + ")");
        }
        Fields allowed = {"kind", "x"};
        // The kinds named here take no power and are settled before the catalogue is asked. The
        // rest, actors such as Hero included, go to TakesPower, whose answer makes the field both
        // allowed and required.
        const bool powered = e.kind != "Key" && e.kind != "Chest" && e.kind != "Lock" && e.kind != "Gems" &&
                             e.kind != "Princess" && e.kind != "Food" && ItemCatalog::TakesPower(e.kind);
        if (powered) allowed.Add("power");
        if (e.kind == "EnemyMelee") allowed.Add("sword");
        const bool foe = !isItem && e.kind != "Hero" && e.kind != "Princess";
        if (foe) allowed.Add("turkey");
        if (e.kind == "Princess") allowed.Add("locked");
        if (e.kind == "Hero") allowed.Add("equip");
        if (e.kind == "Gems") {
            allowed.Add("count");
            allowed.Add("duration");
            allowed.Add("durationIncreasePerGem");
        }
        // Shares its field with Gems, so leaving it out gives the same default of 3, and the same
        // range of 1 to 20 applies.
        if (e.kind == "EnemyKraken1") allowed.Add("count");  // the kraken's extra pieces
        if (e.kind == "ItemTeleport") {
            allowed.Add("pair");
            if (!j.contains("pair")) return Fail(where + ".pair", "a teleport needs the name of its pair");
        }
        // Past this point a field the kind does not take cannot be present, so the reads below run
        // for every kind without asking which. For a Sword, reading "count" finds nothing and
        // keeps the default.
        if (auto s = Keys(j, where, allowed); !s) return s;
        if (powered && !j.contains("power")) return Fail(where + ".power", "a power number is required");
        // The lower bound is 1 for the hero and 0 for everything else that has a power.
        if (auto s = Int(j, "power", where, e.power, e.kind == "Hero" ? 1 : 0, Unit::kMaxEntityPower); !s) return s;
        float x = 0;
        // An absent x stays empty, which differs from 0: TowerOf then picks a place, while 0 means
        // the middle of the room.
        if (j.contains("x")) {
            if (auto s = Float(j, "x", where, x, -180, 180); !s) return s;
            e.x = x;
        }
        if (auto s = Bool(j, "sword", where, e.sword); !s) return s;
        if (auto s = Bool(j, "locked", where, e.locked); !s) return s;
        if (auto s = Bool(j, "turkey", where, e.turkey); !s) return s;
        if (auto s = Str(j, "equip", where, e.equip); !s) return s;
        if (auto s = Str(j, "pair", where, e.pair); !s) return s;
        if (e.kind == "Hero") {
            // A hero without the field is tested too, with the default "None". A name that parses
            // but is not a held kind is refused just like one that does not parse.
            auto t = ParseItemType(e.equip);
            if (!t || (*t != ItemType::None && !IsHeldKind(*t)))
                return Fail(where + ".equip", "\"" + e.equip + "\" is not a weapon the hero can hold");
        }
        if (auto s = Int(j, "count", where, e.count, 1, 20); !s) return s;
        if (auto s = Float(j, "duration", where, e.duration, 0, 10); !s) return s;
        return Float(j, "durationIncreasePerGem", where, e.durationIncreasePerGem, 0, 10);
    }

    vd::Status Room(const json& j, const std::string& where, LevelRoomData& room) const {
        if (!j.is_object()) return Fail(where, "a room must be an object with \"actors\" and \"items\"");
        if (auto s = Keys(j, where, {"actors", "items"}); !s) return s;
        for (const char* list : {"actors", "items"}) {
            if (!j.contains(list)) continue;
            if (!j[list].is_array()) return Fail(where + "." + list, "must be a list");
            // The list's name decides both which kinds Entity accepts and which vector receives
            // the result.
            const bool isItem = std::string(list) == "items";
            for (size_t i = 0; i < j[list].size(); ++i) {
                LevelEntity e;
                if (auto s = Entity(j[list][i], where + "." + list + "[" + std::to_string(i) + "]", isItem, e); !s)
                    return s;
                (isItem ? room.items : room.actors).push_back(std::move(e));
            }
        }
        // Counts both lists together, the hero included, so a hero with six others is refused.
        // TowerOf spreads a room's things over a fixed width, so a higher limit would crowd them.
        if (room.actors.size() + room.items.size() > 6) return Fail(where, "at most 6 actors and items fit in a room");
        return vd::Ok();
    }

    // Adds a room once it has been read whole, keeping the file's order, which TowerOf follows
    // when it adds the rooms as children.
    vd::Status Tower(const json& j, const std::string& where, LevelTowerData& tower) const {
        if (!j.is_object()) return Fail(where, "a tower must be an object with \"rooms\"");
        if (auto s = Keys(j, where, {"rooms"}); !s) return s;
        if (!j.contains("rooms") || !j["rooms"].is_array() || j["rooms"].empty())
            return Fail(where + ".rooms", "a list of at least one room is required");
        if (j["rooms"].size() > 12) return Fail(where + ".rooms", "at most 12 rooms per tower");
        for (size_t i = 0; i < j["rooms"].size(); ++i) {
            LevelRoomData room;
            if (auto s = Room(j["rooms"][i], where + ".rooms[" + std::to_string(i) + "]", room); !s) return s;
            tower.rooms.push_back(std::move(room));
        }
        return vd::Ok();
    }
};

}  // namespace

int LevelTemplate::TutorialSteps() const {
    if (tutorial == "drag") return 1;
    // Tests for an empty list before front() is used, which needs an element. Parse refuses a
    // level without enemy towers, but a template made another way can have none.
    if (tutorial != "tap" || enemyTowers.empty()) return 0;
    // Two rooms give 2 steps and five give 3.
    return std::clamp(static_cast<int>(enemyTowers.front().rooms.size()), 1, 3);
}

vd::Result<std::shared_ptr<LevelTemplate>> LevelTemplate::Parse(const std::string& text, const std::string& source) {
    const Reader r{source};
    vd::Result<json> parsed = vd::JsonText::Parse(text);
    if (!parsed) return vd::Fail(source + ": " + parsed.error());
    json& j = *parsed;
    auto level = std::make_shared<LevelTemplate>();
    level->address = source;
    if (!j.is_object()) return r.Fail("(top)", "a level must be an object");
    if (auto s = r.Keys(
            j, "(top)",
            {"condition", "cameraMoveDuration", "tutorial", "hints", "homeTower", "enemyTowers", "name", "idea"});
        !s)
        return vd::Fail(s.error());
    if (auto s = r.Str(j, "name", "(top)", level->name); !s) return vd::Fail(s.error());
    if (auto s = r.Str(j, "idea", "(top)", level->idea); !s) return vd::Fail(s.error());
    std::string condition = "KillAll";
    if (auto s = r.Str(j, "condition", "(top)", condition); !s) return vd::Fail(s.error());
    auto c = ParseLevelCondition(condition);
    if (!c) return r.Fail("condition", "unknown condition \"" + condition + "\"");
    level->condition = *c;
    if (auto s = r.Float(j, "cameraMoveDuration", "(top)", level->DurationMoveCamera, 0, 30); !s)
        return vd::Fail(s.error());
    if (auto s = r.Str(j, "tutorial", "(top)", level->tutorial); !s) return vd::Fail(s.error());
    if (level->tutorial != "none" && level->tutorial != "drag" && level->tutorial != "tap")
        return r.Fail("tutorial", "must be \"none\", \"drag\" or \"tap\"");
    if (j.contains("hints")) {
        const json& h = j["hints"];
        if (!h.is_array()) return r.Fail("hints", "must be a list of room numbers (counted from 0)");
        for (size_t i = 0; i < h.size(); ++i) {
            if (!h[i].is_number_integer() || h[i].get<int64_t>() < 0 || h[i].get<int64_t>() > 99)
                return r.Fail("hints[" + std::to_string(i) + "]", "must be a room number from 0 to 99");
            level->hints.push_back(h[i].get<int>());
        }
    }
    if (!j.contains("homeTower")) return r.Fail("homeTower", "the hero's tower is required");
    if (auto s = r.Tower(j["homeTower"], "homeTower", level->homeTower); !s) return vd::Fail(s.error());
    if (!j.contains("enemyTowers") || !j["enemyTowers"].is_array() || j["enemyTowers"].empty())
        return r.Fail("enemyTowers", "a list of at least one enemy tower is required");
    if (j["enemyTowers"].size() > 4) return r.Fail("enemyTowers", "at most 4 enemy towers");
    for (size_t i = 0; i < j["enemyTowers"].size(); ++i) {
        LevelTowerData t;
        if (auto s = r.Tower(j["enemyTowers"][i], "enemyTowers[" + std::to_string(i) + "]", t); !s)
            return vd::Fail(s.error());
        level->enemyTowers.push_back(std::move(t));
    }
    // Exactly one hero, standing in the hero's tower.
    int heroes = 0;
    for (const auto& room : level->homeTower.rooms)
        for (const auto& a : room.actors) heroes += a.kind == "Hero";
    for (size_t t = 0; t < level->enemyTowers.size(); ++t)
        for (size_t k = 0; k < level->enemyTowers[t].rooms.size(); ++k)
            for (const auto& a : level->enemyTowers[t].rooms[k].actors)
                if (a.kind == "Hero")
                    return r.Fail("enemyTowers[" + std::to_string(t) + "].rooms[" + std::to_string(k) + "]",
                                  "the hero starts in the hero's tower");
    if (heroes != 1) return r.Fail("homeTower", heroes == 0 ? "the hero is missing" : "there must be exactly one hero");
    level->prefab = LevelPrefabs::Level(*level);
    return level;
}
