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
        // The room count covers the current tower only, while live adds up the units other than
        // the hero and the items of all towers that are not Invalid. Two foes and one chest left
        // anywhere give 3.
        if (t == map->visitTower()) s.rooms = static_cast<int>(t->slots.size());
        for (RoomTower* r : t->slots) {
            for (Unit* u : r->units) s.live += u && u->State() != EUnitState::Invalid && u->Type() != EUnitType::Hero;
            for (IRoomItem* i : r->items) s.live += i && i->State() != EUnitState::Invalid;
        }
    }
    return s;
}

vd::Result<std::unique_ptr<HeadlessLevel>> LevelSolver::Start(int fakeIndex, const std::vector<int>& prefix) {
    // Seeding before the game is built makes replays of a prefix start from the same random
    // sequence; Explore relies on a replay reaching the state that its signature describes.
    vd::Random::Seed(options_.seed);
    auto game = std::make_unique<HeadlessLevel>(options_.dt);
    if (auto loaded = game->Load(fakeIndex); !loaded) return vd::Fail(loaded.error());
    // Once the level is over, the moves left in the prefix are skipped without an error.
    for (size_t i = 0; i < prefix.size() && !game->Ended(); ++i) {
        if (auto moved = game->Move(prefix[i]); !moved)
            return vd::Fail("replaying move " + std::to_string(i + 1) + ": " + moved.error());
        // Replayed moves count too, so deep branches use up the move budget faster than their new
        // moves alone would.
        ++result_.movesPlayed;
    }
    return game;
}

vd::Result<LevelSolver::Outcome> LevelSolver::Play(int fakeIndex, const std::vector<int>& order) {
    auto started = Start(fakeIndex, order);
    if (!started) return vd::Fail(started.error());
    auto& game = *started;
    game->WaitForControl();
    if (game->Result() == "win") return Outcome::Win;
    if (game->Result() == "lose") return Outcome::Lose;
    // Stuck here means only that the order ran out before the level ended; further moves may still
    // be possible.
    return Outcome::Stuck;
}

void LevelSolver::Record(const std::vector<int>& order, bool win) {
    ++result_.tried;
    if (!win) return;
    ++result_.wins;
    const int length = static_cast<int>(order.size());
    if (result_.shortestWin == 0 || length < result_.shortestWin) result_.shortestWin = length;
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
            auto started = Start(fakeIndex, prefix);
            if (!started) {
                result_.error = started.error();
                return;
            }
            live = std::move(*started);
        }
        auto moved = live->Move(i);
        if (!moved) continue;
        const HeadlessLevel::MoveResult& r = *moved;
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
        if (prefix.size() == startDepth_ + 1) {
            ++result_.firstMoves;
            result_.firstMovesLosing += ended && live->Result() == "lose";
        }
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
    startDepth_ = start.size();
    auto started = Start(fakeIndex, prefix);
    if (!started) {
        result_.error = started.error();
        return result_;
    }
    std::unique_ptr<HeadlessLevel> game = std::move(*started);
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
