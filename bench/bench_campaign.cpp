// The level check over the whole shipped campaign, as `valdrune levels check`
// runs it (goal: 3 s for 60 levels, every level solved; a longer campaign may take
// as long per level). Counters: levels, levels solved and the moves played in all
// (replays included).
#include <benchmark/benchmark.h>

#include <chrono>

#include "BenchGoal.h"

#include "data/ResourcesController.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "tools/CampaignCheck.h"

namespace {

void BM_CampaignCheck(benchmark::State& state) {
    if (auto used = ResourcesController::UseCatalogueFolder(""); !used) {
        state.SkipWithError(used.error().c_str());
        return;
    }
    vd::Log::SetEcho(false);
    CampaignCheck::Options o;
    o.dir = vd::Paths::Asset("levels");
    o.wholeCampaign = true;
    o.solver.dt = 1.0 / 60.0;
    CampaignCheck::Report report;
    double seconds = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        report = CampaignCheck::Run(o);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        benchmark::DoNotOptimize(report.rows.data());
    }
    int solved = 0, moves = 0;
    for (const auto& r : report.rows) {
        solved += r.faults.empty() && r.solved.won;
        moves += r.solved.movesPlayed;
    }
    state.counters["levels"] = static_cast<double>(report.rows.size());
    state.counters["solved"] = solved;
    state.counters["moves"] = moves;
    const double levels = static_cast<double>(report.rows.size());
    vd::bench::ReportGoal(state, "levels check of " + std::to_string(report.rows.size()) + " levels", seconds, "s",
                          vd::bench::Goal::AtMost, 3.0 * levels / 60);
    if (!report.Passed()) state.SkipWithError("the campaign check failed");
}
BENCHMARK(BM_CampaignCheck)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
