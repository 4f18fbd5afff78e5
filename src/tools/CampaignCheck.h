// `valdrune levels check` without the command line: reads every level file
// Level<N>.json of a folder, reports the structural faults of each (and of the
// campaign as a whole: gaps in the numbering, the configured level count, the
// monster library's unlock levels), then has the solver play each sound level
// headless and records a winning order and how many of the orders tried win.
// One row per level; the check passes when no level has a fault and every
// level can be won.
#pragma once

#include <optional>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "content/LevelTemplate.h"
#include "tools/CurveRules.h"
#include "tools/LevelSolver.h"

class CampaignCheck {
public:
    struct Options {
        std::string dir;             // the folder of level files
        bool wholeCampaign = false;  // the folder is the shipped campaign: check the level count and the library
        std::string curveRules;      // a curve rules file to hold the difficulty curve to (empty: none)
        LevelSolver::Options solver;
        double confirmDt = 1.0 / 60.0;  // a winning order found at a coarser step is replayed at this one
    };
    struct Row {
        int number = 0;  // N of Level<N>
        std::string file;
        std::string condition = "-";
        std::string name, idea;
        int rooms = 0, towers = 0, enemies = 0;
        std::vector<std::string> faults;
        LevelSolver::Result solved;
        bool played = false;
        double score = 0;  // the difficulty score of a level that was won
    };
    struct Report {
        std::vector<Row> rows;
        std::vector<std::string> campaignFaults;  // faults of the whole folder
        std::vector<std::string> curveFaults;     // the curve rules the levels break
        std::vector<std::string> notes;           // worth knowing, not faults
        double seconds = 0;
        bool Passed() const;
    };

    static Report Run(const Options& options);
    static void PrintTable(const Report& report, std::ostream& out);
    // The difficulty score over the campaign, one line per level with a bar, worlds marked.
    static void PrintCurve(const Report& report, const std::vector<int>& worlds, std::ostream& out);
    static std::string OrderText(const std::vector<int>& order);
    // Why the level's tutorial hints fail to start a winning order, if they do; none for a
    // level without a tutorial.
    static std::optional<std::string> HintFault(const LevelTemplate& level, int fakeIndex,
                                                const LevelSolver::Options& options);
};
