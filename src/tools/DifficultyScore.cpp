#include "tools/DifficultyScore.h"

#include <algorithm>

double DifficultyScore::Of(const LevelFigures& f) {
    // Each part is a share of its weight; the weights add up to 100.
    const double losing = f.tried > 0 ? 1.0 - static_cast<double>(f.wins) / f.tried : 0.0;
    const double trapped = f.firstMoves > 0 ? static_cast<double>(f.firstMovesLosing) / f.firstMoves : 0.0;
    // A win of one move is nothing to find; past twelve moves length adds no more.
    const double length = std::clamp((f.shortestWin - 1) / 11.0, 0.0, 1.0);
    const double towers = std::clamp((f.towers - 1) / 3.0, 0.0, 1.0);
    return 40 * losing + 20 * trapped + 30 * length + 10 * towers;
}
