// Levels headless: a whole level played at a fixed 1/60 s step (goal: at least
// 8,000 times faster than real time; the "speedup" counter is simulated seconds
// per wall-clock second) and the installation of a large level (goal: under 2 ms).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "BenchGoal.h"
#include "flow/GameController.h"
#include "flow/LevelRoot.h"
#include "platform/GameHost.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "tools/HeadlessLevel.h"

namespace {

// The kind is pasted in without escaping, so it must hold no quotes or backslashes.
// Enemy("EnemyMelee", 5) gives {"kind":"EnemyMelee","power":5}.
std::string Enemy(const std::string& kind, int power) {
    return "{\"kind\":\"" + kind + "\",\"power\":" + std::to_string(power) + "}";
}

// Two enemy towers: fights, a goblin, a sword and food, then the last tower.
const std::string kPlayed =
    std::string(
        R"({"condition":"KillAll","homeTower":{"rooms":[{"actors":[{"kind":"Hero","power":12}]}]},"enemyTowers":[)") +
    R"({"rooms":[{"actors":[)" + Enemy("EnemyMelee", 5) + "," + Enemy("EnemyMelee", 9) + R"(]},{"actors":[)" +
    Enemy("EnemyGoblin", 6) + R"(],"items":[{"kind":"Sword","power":4}]},)" + R"({"items":[{"kind":"Food"}]}]},)" +
    R"({"rooms":[{"actors":[)" + Enemy("EnemyWolfGhost", 20) + R"(]},{"actors":[)" + Enemy("EnemyMelee", 30) + "]}]}]}";

// Four towers of 12 rooms make 48 rooms, each with three enemies and a sword: 144 enemies and 48
// swords. The melee enemy's power rises with the room, from 1 to 12. A comma goes before each
// entry but the first, which the empty string shows.
std::string LargeLevel() {
    std::string towers;
    for (int t = 0; t < 4; ++t) {
        std::string rooms;
        for (int r = 0; r < 12; ++r) {
            rooms += std::string(rooms.empty() ? "" : ",") + "{\"actors\":[" + Enemy("EnemyMelee", 1 + r) + "," +
                     Enemy("EnemyGoblin", 1) + "," + Enemy("EnemyKappa", 2) +
                     "],\"items\":[{\"kind\":\"Sword\",\"power\":3}]}";
        }
        towers += std::string(towers.empty() ? "" : ",") + "{\"rooms\":[" + rooms + "]}";
    }
    return R"({"condition":"KillAll","homeTower":{"rooms":[{"actors":[{"kind":"Hero","power":12}]}]},"enemyTowers":[)" +
           towers + "]}";
}

void BM_PlayWholeLevel(benchmark::State& state) {
    vd::Log::SetEcho(false);
    double simulated = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        HeadlessLevel game;
        if (auto loaded = game.Load(0, kPlayed); !loaded) {
            state.SkipWithError(loaded.error().c_str());
            break;
        }
        for (int room : {0, 1, 0, 1})
            if (game.Ended() || !game.Move(room)) break;
        game.WaitForControl();
        if (game.Result() != "win") state.SkipWithError("the benchmark level was not won");
        simulated += vd::Time::time();
    }
    state.counters["speedup"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["simulated_s"] = benchmark::Counter(simulated, benchmark::Counter::kAvgIterations);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (wall > 0)
        vd::bench::ReportGoal(state, "headless whole level", simulated / wall, "x real time", vd::bench::Goal::AtLeast,
                              8000);
}
BENCHMARK(BM_PlayWholeLevel)->Unit(benchmark::kMillisecond);

void BM_InstallLargeLevel(benchmark::State& state) {
    vd::Log::SetEcho(false);
    HeadlessLevel game;
    if (auto loaded = game.Load(0, LargeLevel()); !loaded) {
        state.SkipWithError(loaded.error().c_str());
        return;
    }
    LevelRoot* root = game.controller()->Root();
    int objects = 0;
    for (auto _ : state) {
        root->Install();
        // Only Install is timed. The count must come before Clear, while the level's objects are
        // still there.
        state.PauseTiming();
        objects = game.host().ObjectCount();
        root->Clear();
        game.host().Step(1.0 / 60);  // removes the cleared level
        state.ResumeTiming();
    }
    // Taken from the last iteration, and counted over the whole host, not the level alone.
    state.counters["objects"] = objects;
}
BENCHMARK(BM_InstallLargeLevel)->Unit(benchmark::kMicrosecond);

}  // namespace

// The parts of the whole-level figure: installing the scene and level, and one idle frame.
namespace {
// The game goes out of scope inside the loop, so its destruction is part of the figure.
void BM_LoadOnly(benchmark::State& state) {
    vd::Log::SetEcho(false);
    for (auto _ : state) {
        HeadlessLevel game;
        if (auto loaded = game.Load(0, kPlayed); !loaded) {
            state.SkipWithError(loaded.error().c_str());
            break;
        }
    }
}
BENCHMARK(BM_LoadOnly)->Unit(benchmark::kMillisecond);
void BM_IdleFrames(benchmark::State& state) {
    vd::Log::SetEcho(false);
    HeadlessLevel game;
    if (auto loaded = game.Load(0, kPlayed); !loaded) {
        state.SkipWithError(loaded.error().c_str());
        return;
    }
    // One game serves all iterations and no move is made, so the time is that of stepping a level
    // nobody plays.
    for (auto _ : state) game.host().Step(1.0 / 60);
}
BENCHMARK(BM_IdleFrames)->Unit(benchmark::kMicrosecond);
}  // namespace
