// The game window's processor use while nobody touches it, in real time on a
// virtual X display (Xvfb) with the machine's own OpenGL (software here): the
// real valdrune executable is started on a free display, left to settle, and
// the processor time it uses over a few seconds is read from /proc and
// reported as a share of one core (the "cpu_pct" counter).
// - a level waiting for the player (level 1 with its tutorial hand, level 5
//   whose figures breathe and whose food wobbles): goal at most 15 %;
// - the home screen, the stillest of the game's screens (only the hero and the
//   princess breathe, drawn at 15 frames a second): goal at most 5 %;
// - a window open over the home screen with nothing moving (the quests): goal
//   at most 5 %;
// - the intro of a fresh install, a cinematic that moves all the time, drawn at
//   30 frames a second: goal at most 30 %.
// A screen where nothing at all moves is not drawn again and costs only the
// frame loop's own stepping.
// Skipped with a message when Xvfb is not installed or does not start.
#include <benchmark/benchmark.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "BenchGoal.h"
#include "data/DataKeys.h"
#include "platform/PreferenceStoreSqlite.h"
#include "xserver/VirtualDisplay.h"

namespace fs = std::filesystem;

namespace {

using vd::testing::OnPath;
using vd::testing::Spawn;
using vd::testing::Stop;
using vd::testing::VirtualDisplay;

constexpr double kSettle = 6;   // seconds from the start to the screen waiting (loading, fades)
constexpr double kMeasure = 5;  // seconds measured

// Processor seconds (user and system, all threads) the process has used; negative once it is gone.
double CpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t close = text.rfind(')');  // the command name may hold spaces
    if (close == std::string::npos) return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    double utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) utime = std::stod(field);
        if (i == 15) stime = std::stod(field);
    }
    return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Starts the game with these arguments (after --data-dir) for a returning player at `level`
// (0-based), or for a fresh install (level -1), waits for it to settle and reports its
// processor use.
void MeasureGame(benchmark::State& state, int level, const std::vector<std::string>& args, const char* what,
                 double goal, double settle = kSettle) {
    if (!OnPath("Xvfb")) {
        state.SkipWithError("Xvfb is not installed (scripts/deps.sh installs it): idle processor use not measured");
        return;
    }
    const std::string exe = (fs::read_symlink("/proc/self/exe").parent_path() / "valdrune").string();
    if (!fs::exists(exe)) {
        state.SkipWithError("valdrune executable not built");
        return;
    }
    for (auto _ : state) {
        VirtualDisplay display("540x960x24", 300, 400);
        if (!display.ok()) {
            state.SkipWithError("Xvfb did not start");
            return;
        }
        const fs::path dir = fs::temp_directory_path() / ("valdrune-idle-cpu-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        if (level >= 0) {
            // The intro seen and the language chosen: the game opens at home, or at the level.
            auto opened = vd::PreferenceStoreSqlite::Open((dir / "prefs.db").string());
            if (!opened) {
                state.SkipWithError("cannot write the player's preferences");
                return;
            }
            auto& store = *opened;
            store->SetInt(keys::IsIntro.name, 0);
            store->SetInt(keys::FirstOpenLanguage.name, 0);
            store->SetInt(keys::CurrentLevel.name, level);
            store->SetInt(keys::MaxLevel.name, level);
        }
        std::vector<std::string> argv{exe, "--data-dir", dir.string(), "--mute", "--window", "540x960"};
        argv.insert(argv.end(), args.begin(), args.end());
        const pid_t game = Spawn(argv, {"DISPLAY=" + display.name(), "SDL_AUDIODRIVER=dummy"}, true);
        std::this_thread::sleep_for(std::chrono::duration<double>(settle));
        const double cpu0 = CpuSeconds(game);
        const auto t0 = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::duration<double>(kMeasure));
        const double cpu1 = CpuSeconds(game);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        Stop(game);
        fs::remove_all(dir);
        if (cpu0 < 0 || cpu1 < 0) {
            state.SkipWithError("the game ended before it was measured");
            return;
        }
        state.SetIterationTime(wall);
        state.counters["cpu_pct"] = (cpu1 - cpu0) / wall * 100;
        vd::bench::ReportGoal(state, what, (cpu1 - cpu0) / wall * 100, "% of a core", vd::bench::Goal::AtMost, goal);
    }
}

// --autoplay with a room no level has: the game opens straight at the level and, the room
// not being there, leaves the hero waiting for the player.
void BM_LevelOneWaiting(benchmark::State& state) { MeasureGame(state, 0, {"--autoplay", "99"}, "level 1 waiting", 15); }
void BM_LevelFiveWaiting(benchmark::State& state) {
    MeasureGame(state, 4, {"--autoplay", "99"}, "level 5 waiting", 15);
}
void BM_HomeScreen(benchmark::State& state) { MeasureGame(state, 4, {}, "home screen", 5); }
void BM_StillPopup(benchmark::State& state) { MeasureGame(state, 4, {"--open", "quests"}, "still popup", 5); }
// The intro starts a second after the loading screen; measured from its second second on.
void BM_Intro(benchmark::State& state) { MeasureGame(state, -1, {}, "intro", 30, 2); }

}  // namespace

BENCHMARK(BM_LevelOneWaiting)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_LevelFiveWaiting)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_HomeScreen)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_StillPopup)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_Intro)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
