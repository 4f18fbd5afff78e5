// How hard a level is, as one number from the figures the solver measures by
// playing it: the share of the orders tried that lose, the share of first moves
// that lose at once, the length of the shortest win and the towers to clear.
// About 0 for a level any order wins, 100 for a long climb over several towers
// where nearly every order and most first moves lose. The designer's curve
// rules (CurveRules) and the level generator's bands are written in it.
#pragma once

struct LevelFigures {
    int towers = 1;
    int wins = 0, tried = 0;  // winning orders among the orders tried
    int shortestWin = 0;      // moves of the shortest win found
    int firstMoves = 0, firstMovesLosing = 0;
};

class DifficultyScore {
public:
    static double Of(const LevelFigures& f);
};
