#include "tools/LevelSolver.h"

#include "actors/Item.h"
#include "actors/Player.h"
#include "flow/GameController.h"
#include "level/LevelMap.h"
#include "level/RoomTower.h"
#include "level/Tower.h"
#include "level/Unit.h"
#include "platform/Random.h"
#include "tools/HeadlessLevel.h"

LevelSolver::Signature LevelSolver::Sign(HeadlessLevel& game) {
    Signature s;
    s.heroDamage = game.HeroDamage();
    Player* p = game.player();
    s.hasKey = p && p->hasKey;
    LevelMap* map = game.controller() ? game.controller()->CurrentLevelMap() : nullptr;
    if (!map) return s;
    s.tower = map->indexVisitTower;
    for (VisitTower* t : map->visitTowers) {
        if (!t) continue;
        if (t == map->visitTower()) s.rooms = static_cast<int>(t->slots.size());
        for (RoomTower* r : t->slots) {
            for (Unit* u : r->units) s.live += u && u->State() != EUnitState::Invalid && u->Type() != EUnitType::Hero;
            for (IRoomItem* i : r->items) s.live += i && i->State() != EUnitState::Invalid;
        }
    }
    return s;
}

std::unique_ptr<HeadlessLevel> LevelSolver::Start(int fakeIndex, const std::vector<int>& prefix, std::string& error) {
    vd::Random::Seed(options_.seed);
    auto game = std::make_unique<HeadlessLevel>(options_.dt);
    if (auto err = game->Load(fakeIndex)) {
        error = *err;
        return nullptr;
    }
    for (size_t i = 0; i < prefix.size() && !game->Ended(); ++i) {
        HeadlessLevel::MoveResult r;
        if (auto err = game->Move(prefix[i], r)) {
            error = "replaying move " + std::to_string(i + 1) + ": " + *err;
            return nullptr;
        }
        ++result_.movesPlayed;
    }
    return game;
}

LevelSolver::Outcome LevelSolver::Play(int fakeIndex, const std::vector<int>& order, std::string* error) {
    std::string err;
    auto game = Start(fakeIndex, order, err);
    if (!game) {
        if (error) *error = err;
        return Outcome::Error;
    }
    game->WaitForControl();
    if (game->Result() == "win") return Outcome::Win;
    if (game->Result() == "lose") return Outcome::Lose;
    return Outcome::Stuck;
}

void LevelSolver::Record(const std::vector<int>& order, bool win) {
    ++result_.tried;
    if (!win) return;
    ++result_.wins;
    if (!result_.won) {
        result_.won = true;
        result_.winningOrder = order;
    }
}

void LevelSolver::Explore(int fakeIndex, std::vector<int>& prefix, std::unique_ptr<HeadlessLevel> live, Signature sig) {
    const int rooms = live->EnemyRoomCount();
    bool progressed = false;
    for (int i = 0; i < rooms; ++i) {
        if (!Budget()) {
            capped_ = true;
            return;
        }
        if (!live) {
            live = Start(fakeIndex, prefix, result_.error);
            if (!live) return;
        }
        HeadlessLevel::MoveResult r;
        if (live->Move(i, r)) continue;
        ++result_.movesPlayed;
        const bool ended = live->Ended();
        const Signature now = ended ? Signature{} : Sign(*live);
        if (!ended && now == sig) {
            // Nothing changed. A refused drop leaves the game as it was, so it is kept; a hero that
            // only walked into another room is not an order of its own.
            if (r.accepted) live.reset();
            continue;
        }
        progressed = true;
        prefix.push_back(i);
        if (ended) {
            Record(prefix, live->Result() == "win");
            live.reset();
        } else if (static_cast<int>(prefix.size()) >= options_.maxDepth) {
            capped_ = true;
            Record(prefix, false);
            live.reset();
        } else {
            Explore(fakeIndex, prefix, std::move(live), now);
        }
        prefix.pop_back();
    }
    // Nothing left to do and the level not over: the player is stuck, which loses.
    if (!progressed && Budget()) Record(prefix, false);
}

LevelSolver::Result LevelSolver::Solve(int fakeIndex, const std::vector<int>& start) {
    result_ = Result{};
    capped_ = false;
    std::vector<int> prefix = start;
    auto game = Start(fakeIndex, prefix, result_.error);
    if (!game) return result_;
    if (game->Ended()) {
        Record(prefix, game->Result() == "win");
        result_.exhaustive = true;
        return result_;
    }
    const Signature sig = Sign(*game);
    Explore(fakeIndex, prefix, std::move(game), sig);
    result_.exhaustive = !capped_ && result_.error.empty();
    return result_;
}
