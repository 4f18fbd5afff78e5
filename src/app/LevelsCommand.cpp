// `valdrune levels check [DIR]`: checks every level file of a folder (the
// shipped campaign by default) for structural faults, proves each level
// winnable by playing it headless, prints one row per level and exits
// non-zero when any level has a fault or cannot be won.
#include <iostream>

#include "app/AppCommand.h"
#include "app/CurveChart.h"
#include "data/ResourcesController.h"
#include "platform/Paths.h"
#include "tools/CampaignCheck.h"
#include "tools/CurveRules.h"

namespace {

struct LevelsOptions {
    std::string dir;
    std::string rules;  // a curve rules file (default: the shipped one, for the shipped campaign)
    std::string png;    // levels curve: the PNG to draw the curve into
    int maxOrders = LevelSolver::Options{}.maxOrders;
    int maxMoves = LevelSolver::Options{}.maxMoves;
    double dt = 1.0 / 60.0;
};

int RunCheck(const LevelsOptions& o, bool curve) {
    if (auto used = ResourcesController::UseCatalogueFolder(""); !used) {
        std::cerr << "valdrune levels check: the game's catalogues cannot be read: " << used.error() << "\n";
        return 2;
    }
    CampaignCheck::Options options;
    options.wholeCampaign = o.dir.empty();
    options.dir = o.dir.empty() ? vd::Paths::Asset("levels") : o.dir;
    options.solver.maxOrders = o.maxOrders;
    options.solver.maxMoves = o.maxMoves;
    options.solver.dt = o.dt;
    options.curveRules = !o.rules.empty() ? o.rules : o.dir.empty() ? vd::Paths::Asset("levels/curve_rules.json") : "";
    std::vector<int> worlds;
    if (!options.curveRules.empty()) {
        auto rules = CurveRules::Read(options.curveRules);
        if (!rules) {
            std::cerr << "valdrune levels: " << rules.error() << "\n";
            return 2;
        }
        worlds = rules->worlds;
    }
    const auto report = CampaignCheck::Run(options);
    if (!curve) {
        CampaignCheck::PrintTable(report, std::cout);
        return report.Passed() ? 0 : 1;
    }
    CampaignCheck::PrintCurve(report, worlds, std::cout);
    if (!o.png.empty())
        if (auto drawn = DrawCurvePng(report, worlds, o.png); !drawn) {
            std::cerr << "valdrune levels curve: " << drawn.error() << "\n";
            return 1;
        }
    return report.curveFaults.empty() ? 0 : 1;
}

AppCommand levelsCommand{
    "levels", "check level files: structural faults, and a winning order for each level found by playing it",
    [](CLI::App& cmd, AppContext&) -> AppRun {
        auto o = std::make_shared<LevelsOptions>();
        auto* check = cmd.add_subcommand(
            "check",
            "check every Level<N>.json of DIR (default: the shipped campaign): faults, a winning order, the figures "
            "of its difficulty and the curve rules");
        auto* curve = cmd.add_subcommand(
            "curve", "the difficulty score over the levels of DIR as a table (and a PNG with --png), worlds marked");
        for (CLI::App* sub : {check, curve}) {
            sub->add_option("dir", o->dir, "the folder of level files");
            sub->add_option("--max-orders", o->maxOrders, "complete orders of moves to try per level at most")
                ->check(CLI::Range(1, 100000));
            sub->add_option("--max-moves", o->maxMoves, "moves to play per level at most, replays included")
                ->check(CLI::Range(1, 10000000));
            sub->add_option("--step", o->dt,
                            "frame step of the search in seconds (winning orders are replayed at 1/60)")
                ->check(CLI::Range(1.0 / 240.0, 0.1));
            sub->add_option("--rules", o->rules,
                            "curve rules file (default: assets/levels/curve_rules.json for the shipped campaign)")
                ->type_name("FILE");
        }
        curve->add_option("--png", o->png, "draw the curve into this PNG file (offscreen)")->type_name("FILE");
        cmd.require_subcommand(1);
        return [o, curve]() { return RunCheck(*o, curve->parsed()); };
    }};

}  // namespace
