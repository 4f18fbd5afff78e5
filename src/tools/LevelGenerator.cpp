#include "tools/LevelGenerator.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <set>

#include "content/DataBridge.h"
#include "content/LevelTemplate.h"
#include "platform/Addressables.h"
#include "platform/Log.h"
#include "tools/CampaignCheck.h"
#include "tools/DifficultyScore.h"

using nlohmann::ordered_json;

namespace {

// What taking a thing does to the hero's number, as the generator plans its path.
enum class Effect { Grows, Subtracts, Adds, Half, Double, Times, Costs, Halves, Other };

struct KindPlan {
    Effect effect;
    double factor = 1;  // Times: the multiplier
};

KindPlan PlanOf(const std::string& kind) {
    if (kind == "EnemyGoblin" || kind == "EnemyKappa") return {Effect::Subtracts};
    if (kind.rfind("Enemy", 0) == 0) return {Effect::Grows};
    if (kind == "Food") return {Effect::Half};
    if (kind == "HolyWater") return {Effect::Double};
    if (kind == "Ice") return {Effect::Times, 5};
    if (kind == "Fire") return {Effect::Times, 3};
    if (kind == "Electric") return {Effect::Times, 4};
    if (kind == "Poison") return {Effect::Times, 6};
    if (kind == "Trap" || kind == "Bow" || kind == "BrokenBrick") return {Effect::Costs};
    if (kind == "Bomb") return {Effect::Halves};
    static const std::set<std::string> adds = {"Sword", "Knife", "Axe",      "SwordJapan", "Shuriken", "SwordBlood",
                                               "Mace",  "Bow2",  "Polllaxe", "Gloves",     "Shield"};
    if (adds.count(kind)) return {Effect::Adds};
    return {Effect::Other};
}

// Kinds the generator can place on a path (kraken parts, teleports, keys and chests need a designer).
bool Placeable(const std::string& kind) {
    static const std::set<std::string> no = {
        "Hero",        "Princess",     "Key",          "Chest",        "Lock",         "Gems",         "ItemTeleport",
        "EnemyKraken", "EnemyKraken1", "EnemyKraken2", "EnemyKraken3", "EnemyKraken4", "EnemyKraken5", "EnemyKraken6"};
    return !no.count(kind);
}

bool IsActor(const std::string& kind) {
    const auto& a = LevelTemplate::ActorKinds();
    return std::find(a.begin(), a.end(), kind) != a.end();
}

struct Builder {
    std::mt19937_64 rng;
    explicit Builder(uint64_t seed) : rng(seed) {}
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
    double Real(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); }
    template <typename T>
    const T& Pick(const std::vector<T>& v) {
        return v[Int(0, static_cast<int>(v.size()) - 1)];
    }

    // One level: a winning path over `rooms` rooms, then the rooms dealt into towers in a shuffled order.
    ordered_json Level(const LevelGenerator::Options& o, const std::vector<std::string>& enemies,
                       const std::vector<std::string>& items) {
        const int rooms = Int(o.minRooms, o.maxRooms);
        long hero = Int(4, 20);
        const long start = hero;
        // Every kind asked for appears at least once (as far as the rooms go): each gets a room
        // of the path of its own, the last room being an enemy's; the others are drawn.
        std::vector<std::string> must;
        for (const auto& k : items) must.push_back(k);
        for (const auto& k : enemies) must.push_back(k);
        std::vector<std::string> chosen(rooms);
        std::vector<int> order(rooms);
        for (int i = 0; i < rooms; ++i) order[i] = i;
        std::shuffle(order.begin(), order.end() - 1, rng);
        for (size_t k = 0, slot = 0; k < must.size() && slot < order.size(); ++k) {
            const bool item = k < items.size();
            if (item && order[slot] == rooms - 1) continue;
            chosen[order[slot++]] = must[k];
        }
        std::vector<ordered_json> path;
        for (int i = 0; i < rooms; ++i) {
            ordered_json room;
            const bool fixedItem = !chosen[i].empty() && chosen[i].rfind("Enemy", 0) != 0;
            const bool item = fixedItem || (chosen[i].empty() && !items.empty() &&
                                            (enemies.empty() || Int(0, 99) < 35) && i + 1 < rooms);
            if (item) {
                const std::string& kind = fixedItem ? chosen[i] : Pick(items);
                ordered_json e{{"kind", kind}};
                switch (PlanOf(kind).effect) {
                    case Effect::Adds: {
                        const long add = std::max<long>(1, std::lround(hero * Real(0.3, 1.0)));
                        e["power"] = add;
                        hero += add;
                        break;
                    }
                    case Effect::Half: hero += hero / 2; break;
                    case Effect::Double: hero *= 2; break;
                    case Effect::Times: hero = std::lround(hero * PlanOf(kind).factor); break;
                    case Effect::Costs: {
                        const long cost = std::max<long>(1, std::lround(hero * Real(0.1, 0.4)));
                        e["power"] = cost;
                        hero -= cost;
                        break;
                    }
                    case Effect::Halves: hero -= hero / 2; break;
                    default: break;
                }
                room["items"] = ordered_json::array({e});
            } else {
                // One enemy, sometimes two in a row that the hero meets nearest first.
                const int count = Int(0, 99) < 25 ? 2 : 1;
                ordered_json actors = ordered_json::array();
                for (int k = 0; k < count; ++k) {
                    const std::string& kind = k == 0 && !chosen[i].empty() ? chosen[i] : Pick(enemies);
                    const Effect effect = PlanOf(kind).effect;
                    const long power = std::max<long>(
                        1, std::lround(hero * (effect == Effect::Subtracts ? Real(0.15, 0.5) : Real(0.45, 0.95))));
                    ordered_json e{{"kind", kind}, {"power", power}};
                    if (count == 2) e["x"] = k == 0 ? -40 : 140;
                    actors.push_back(e);
                    hero += effect == Effect::Subtracts ? -power : power;
                }
                room["actors"] = actors;
            }
            path.push_back(room);
        }
        // Deal the rooms into towers (the path goes tower by tower), shuffling within each.
        ordered_json towers = ordered_json::array();
        const int perTower = std::max(1, rooms / std::max(1, o.towers));
        for (int t = 0, next = 0; t < o.towers && next < rooms; ++t) {
            const int end = t + 1 == o.towers ? rooms : std::min(rooms, next + perTower);
            std::vector<ordered_json> list(path.begin() + next, path.begin() + end);
            std::shuffle(list.begin(), list.end(), rng);
            towers.push_back({{"rooms", list}});
            next = end;
        }
        ordered_json level;
        level["name"] = "Candidate";
        level["idea"] = "";
        level["condition"] = "KillAll";
        level["homeTower"] = {
            {"rooms",
             ordered_json::array({{{"actors", ordered_json::array({{{"kind", "Hero"}, {"power", start}}})}}})}};
        level["enemyTowers"] = towers;
        return level;
    }
};

std::string Compact(const ordered_json& level) {
    // One room a line, as the shipped files are written.
    std::string out = "{\n";
    bool first = true;
    for (const auto& [key, value] : level.items()) {
        out += first ? "" : ",\n";
        first = false;
        if (key == "enemyTowers") {
            out += "  \"enemyTowers\": [\n";
            for (size_t t = 0; t < value.size(); ++t) {
                out += "    {\"rooms\": [\n";
                const auto& rooms = value[t]["rooms"];
                for (size_t r = 0; r < rooms.size(); ++r)
                    out += "      " + rooms[r].dump() + (r + 1 < rooms.size() ? ",\n" : "\n");
                out += std::string("    ]}") + (t + 1 < value.size() ? ",\n" : "\n");
            }
            out += "  ]";
        } else {
            out += "  \"" + key + "\": " + value.dump();
        }
    }
    return out + "\n}\n";
}

}  // namespace

vd::Status LevelGenerator::Validate(const Options& o) {
    if (o.kinds.empty()) return vd::Fail("--kinds: name at least one enemy kind");
    bool enemy = false;
    for (const auto& k : o.kinds) {
        const auto& items = LevelTemplate::ItemKinds();
        const bool known = IsActor(k) || std::find(items.begin(), items.end(), k) != items.end();
        if (!known) return vd::Fail("--kinds: \"" + k + "\" is no actor or item kind of the level format");
        if (!Placeable(k))
            return vd::Fail("--kinds: \"" + k +
                            "\" needs a designer's placing (keys, locks, chests, gems, the "
                            "princess, teleports and the kraken are added by hand)");
        enemy |= k.rfind("Enemy", 0) == 0;
    }
    if (!enemy) return vd::Fail("--kinds: name at least one enemy kind");
    if (o.minRooms < 1 || o.maxRooms < o.minRooms || o.maxRooms > 24)
        return vd::Fail("--rooms: from 1 to 24 rooms, the smaller number first");
    if (o.towers < 1 || o.towers > 4 || o.towers > o.minRooms)
        return vd::Fail("--towers: from 1 to 4, and no more than the rooms");
    if (o.minScore > o.maxScore) return vd::Fail("--difficulty: the lower end first (for example 30-50)");
    if (o.count < 1) return vd::Fail("--count: at least 1");
    return vd::Ok();
}

vd::Result<LevelGenerator::Outcome> LevelGenerator::Generate(const Options& o) {
    if (auto valid = Validate(o); !valid) return vd::Fail(valid.error());
    std::vector<std::string> enemies, items;
    for (const auto& k : o.kinds) (k.rfind("Enemy", 0) == 0 ? enemies : items).push_back(k);
    Builder builder(o.seed);
    Outcome out;
    // Each candidate is served at the first level's address while it is played (a level past the
    // campaign's range would be served by a random campaign template instead).
    constexpr int kFakeIndex = 0;
    const std::string address = DataBridge::Address(kFakeIndex);
    vd::Log::SetEcho(false);
    const int attempts = o.count * o.attemptsPerCandidate;
    std::set<std::string> seen;  // a layout proposed once is not proposed again
    while (static_cast<int>(out.candidates.size()) < o.count && out.attempts < attempts) {
        ++out.attempts;
        ordered_json level = builder.Level(o, enemies, items);
        std::string text = Compact(level);
        if (!seen.insert(text).second) continue;
        auto parsed = LevelTemplate::Parse(text, "candidate");
        if (!parsed) continue;  // a number out of the format's range
        vd::Addressables::RegisterText(address, text);
        LevelSolver solver(o.solver);
        const LevelSolver::Result r = solver.Solve(kFakeIndex);
        vd::Addressables::Unregister(address);
        if (!r.won) continue;
        const double score = DifficultyScore::Of({static_cast<int>((*parsed)->enemyTowers.size()), r.wins, r.tried,
                                                  r.shortestWin, r.firstMoves, r.firstMovesLosing});
        if (score < o.minScore || score > o.maxScore) continue;
        Candidate c;
        c.winningOrder = r.winningOrder;
        c.score = score;
        c.wins = r.wins;
        c.tried = r.tried;
        level["name"] = "Candidate " + std::to_string(out.candidates.size() + 1);
        char figures[96];
        std::snprintf(figures, sizeof figures, "to name: wins with %s; %d of %d orders win; score %.1f",
                      CampaignCheck::OrderText(r.winningOrder).c_str(), r.wins, r.tried, score);
        level["idea"] = figures;
        c.text = Compact(level);
        out.candidates.push_back(std::move(c));
    }
    return out;
}

vd::Status LevelGenerator::Write(const Outcome& outcome, const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) return vd::Fail(dir + ": cannot make the folder: " + ec.message());
    for (size_t i = 0; i < outcome.candidates.size(); ++i) {
        const auto path = std::filesystem::path(dir) / ("Level" + std::to_string(i + 1) + ".json");
        std::ofstream f(path);
        f << outcome.candidates[i].text;
        if (!f) return vd::Fail(path.string() + ": cannot be written");
    }
    return vd::Ok();
}
