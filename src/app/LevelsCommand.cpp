// `valdrune levels check [DIR]`: checks every level file of a folder (the
// shipped campaign by default) for structural faults, proves each level
// winnable by playing it headless, prints one row per level and exits
// non-zero when any level has a fault or cannot be won.
#include <iostream>

#include "app/AppCommand.h"
#include "data/ResourcesController.h"
#include "platform/Paths.h"
#include "tools/CampaignCheck.h"

namespace {

struct LevelsOptions {
    std::string dir;
    int maxOrders = LevelSolver::Options{}.maxOrders;
    int maxMoves = LevelSolver::Options{}.maxMoves;
    double dt = 1.0 / 60.0;
};

int RunCheck(const LevelsOptions& o) {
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
    const auto report = CampaignCheck::Run(options);
    CampaignCheck::PrintTable(report, std::cout);
    return report.Passed() ? 0 : 1;
}

AppCommand levelsCommand{
    "levels", "check level files: structural faults, and a winning order for each level found by playing it",
    [](CLI::App& cmd, AppContext&) -> AppRun {
        auto o = std::make_shared<LevelsOptions>();
        auto* check = cmd.add_subcommand("check", "check every Level<N>.json of DIR (default: the shipped campaign)");
        check->add_option("dir", o->dir, "the folder of level files");
        check->add_option("--max-orders", o->maxOrders, "complete orders of moves to try per level at most")
            ->check(CLI::Range(1, 100000));
        check->add_option("--max-moves", o->maxMoves, "moves to play per level at most, replays included")
            ->check(CLI::Range(1, 10000000));
        check->add_option("--step", o->dt, "frame step of the search in seconds (winning orders are replayed at 1/60)")
            ->check(CLI::Range(1.0 / 240.0, 0.1));
        cmd.require_subcommand(1);
        return [o]() { return RunCheck(*o); };
    }};

}  // namespace
