// The level designer's rules for the campaign's difficulty curve, read from a
// small data file (assets/levels/curve_rules.json) so that the designer can
// tighten or loosen them without touching code. Check holds the measured
// curve against them and names each level that breaks a rule and why.
#pragma once

#include <string>
#include <vector>

#include "platform/Result.h"

class CurveRules {
public:
    // One level as the rules see it.
    struct Point {
        int number = 0;  // N of Level<N>
        double score = 0;
        int wins = 0, tried = 0;
        std::string idea;
    };

    std::vector<int> worlds;            // the first level of each world (for the curve's marks)
    int loseOrdersFrom = 0;             // from this level on (0: never) ...
    double maxWinningShare = 1;         // ... at most this share of the orders tried may win
    int maxRisesInARow = 0;             // 0: any; else a harder level follows at most this many in a row
    int showpieceEvery = 0;             // 0: none; else every such level is the hardest of its run
    int showpieceFrom = 0;              // the first showpiece
    double breatherAfterShowpiece = 1;  // the level after a showpiece scores at most this share of it
    bool ideaPerLevel = false;          // every level names its idea, and no two levels in a row share one
    bool worldsRise = false;            // each world's mean score is above the one before

    // Reads the rules; a failure names the file and the field.
    static vd::Result<CurveRules> Read(const std::string& path);
    static vd::Result<CurveRules> Parse(const std::string& text, const std::string& source);
    // The rules the curve breaks, one sentence each; empty when it keeps them all.
    std::vector<std::string> Check(const std::vector<Point>& curve) const;
};
