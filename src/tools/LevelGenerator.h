// Proposes candidate levels for a designer: from the kinds asked for, a
// number of rooms and a band of difficulty, it builds levels around a
// winning path (each room's number is chosen against the hero's number at
// the point of the path where the room is taken, then the rooms are shuffled
// so that the path has to be found), proves each one by playing it headless,
// scores it and keeps those inside the band. The candidates are written as
// level files, each with its winning order in its note, for the designer to
// pick, edit and name; the generator decides nothing about the campaign.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Result.h"
#include "tools/LevelSolver.h"

class LevelGenerator {
public:
    struct Options {
        std::vector<std::string> kinds;  // enemy and item kinds to use ("EnemyMelee", "Sword", "Food"...)
        int minRooms = 3, maxRooms = 5;  // rooms per level, over all its towers
        int towers = 1;
        double minScore = 0, maxScore = 100;  // the difficulty band
        int count = 5;
        uint64_t seed = 1;
        int attemptsPerCandidate = 40;  // levels tried per candidate asked for before giving up
        LevelSolver::Options solver;
    };
    struct Candidate {
        std::string text;  // the level file
        std::vector<int> winningOrder;
        double score = 0;
        int wins = 0, tried = 0;
    };
    struct Outcome {
        std::vector<Candidate> candidates;
        int attempts = 0;  // levels built and played
    };

    // Why the options cannot make a level (an unknown kind, no enemy kind, a band out of order...).
    static vd::Status Validate(const Options& options);
    // The candidates found; fewer than asked for when the attempts ran out.
    static vd::Result<Outcome> Generate(const Options& options);
    // Writes the candidates as Level1.json, Level2.json, ... into `dir` (made when missing).
    static vd::Status Write(const Outcome& outcome, const std::string& dir);
};
