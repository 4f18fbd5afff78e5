// Finds a winning order of moves for a level by playing the real game
// headless: a depth-first search over room choices (each counted from 0 in
// the current enemy tower's room list at that moment, as `valdrune play
// --moves` takes them). A node's game is carried on into its first child and
// replayed from the start for the others, since the game host is global and
// cannot be copied. Moves that change nothing (a refused drop, a room whose
// chest waits for a key) are not orders of their own. The search stops at a
// cap on the orders tried and on the moves played, and reports how many of
// the orders it tried win.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Result.h"

class HeadlessLevel;

class LevelSolver {
public:
    struct Options {
        double dt = 1.0 / 60.0;  // frame step of the plays
        int maxOrders = 60;      // complete orders (won, lost or stuck) to try at most
        int enoughOrders = 12;   // once a winning order is known, stop after this many orders
        int maxMoves = 1500;     // moves to play at most, replays included
        int maxDepth = 40;       // longest order considered
        uint64_t seed = 1;       // the seed every play starts from
    };
    struct Result {
        bool won = false;
        std::vector<int> winningOrder;  // the first winning order found
        int wins = 0;                   // winning orders among those tried
        int tried = 0;                  // complete orders tried
        int movesPlayed = 0;
        int shortestWin = 0;       // moves of the shortest winning order found (0: none)
        int firstMoves = 0;        // first moves that change the game
        int firstMovesLosing = 0;  // of those, the ones that lose the level at once
        bool exhaustive = false;   // every order was tried (no cap was reached)
        std::string error;         // the level could not be played at all
    };
    enum class Outcome { Win, Lose, Stuck };

    explicit LevelSolver(Options options) : options_(options) {}
    LevelSolver() : LevelSolver(Options{}) {}

    // Searches level `fakeIndex` (from 0), whose template is served at its address, among
    // the orders that begin with `prefix`.
    Result Solve(int fakeIndex, const std::vector<int>& prefix = {});
    // Plays one order from the start; Win, Lose, or Stuck when the moves run out first. Fails
    // when the level cannot be installed or a move names no room.
    vd::Result<Outcome> Play(int fakeIndex, const std::vector<int>& order);

private:
    struct Signature {
        int heroDamage = 0, tower = 0, rooms = 0, live = 0;
        bool hasKey = false;
        bool operator==(const Signature&) const = default;
    };
    static Signature Sign(HeadlessLevel& game);
    // A game of the level with `prefix` played; fails when it cannot be installed or replayed.
    vd::Result<std::unique_ptr<HeadlessLevel>> Start(int fakeIndex, const std::vector<int>& prefix);
    void Explore(int fakeIndex, std::vector<int>& prefix, std::unique_ptr<HeadlessLevel> live, Signature sig);
    void Record(const std::vector<int>& order, bool win);
    bool Budget() const {
        if (result_.won && result_.tried >= options_.enoughOrders) return false;
        return result_.tried < options_.maxOrders && result_.movesPlayed < options_.maxMoves;
    }

    Options options_;
    Result result_;
    size_t startDepth_ = 0;  // moves given before the search (a tutorial's hints)
    bool capped_ = false;
};
