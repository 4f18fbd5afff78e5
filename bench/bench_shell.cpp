// The front door's start-up times, in this process, on the real window
// (offscreen, Mesa software drawing) and the real data directory:
// - from opening the store and the catalogues to the first drawn frame of the
//   loading screen;
// - on a later start (intro seen, language chosen), from there to the first
//   frame of the home screen, where the buttons already take taps, and the
//   whole of it (start_to_home): goal under 600 ms. (bench_window's ProcessStartToFirstFrame times the whole process up
//   to the loading screen's first frame: goal under 300 ms.)
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/Data.h"
#include "data/EventController.h"
#include "platform/Camera.h"
#include "platform/GameHost.h"
#include "platform/Paths.h"
#include "platform/Physics2D.h"
#include "platform/PointerInput.h"
#include "platform/PreferenceStoreMemory.h"
#include "platform/SceneManager.h"
#include "platform/Singleton.h"
#include "platform/sdl/Window.h"
#include "shell/GameStart.h"
#include "shell/StartUpData.h"
#include "ui/LevelPopups.h"

namespace {

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

}  // namespace

static void BM_StartToLoadingAndHomeFrames(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto dir = std::filesystem::temp_directory_path() / ("valdrune-bench-shell-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    vd::Paths::SetDataDir(dir.string());
    std::vector<double> loading, home, total;
    for (auto _ : state) {
        using Clock = std::chrono::steady_clock;
        const auto t0 = Clock::now();
        if (const vd::Status opened = StartUpData::Open(); !opened) {
            state.SkipWithError(opened.error().c_str());
            return;
        }
        // A later start: the intro was seen and the language chosen.
        Data::Set(keys::IsIntro, false);
        Data::Set(keys::FirstOpenLanguage, false);
        {
            vd::GameHost host;
            vd::sdl::WindowOptions options;
            options.vsync = false;
            options.audio = false;
            auto opened = vd::sdl::Window::Open(options);
            if (!opened) {
                state.SkipWithError(opened.error().c_str());
                return;
            }
            const std::unique_ptr<vd::sdl::Window> window = std::move(*opened);
            auto physics = vd::Physics2D::Create(host);
            vd::PointerInput input(host);
            GameStart::Begin(host);
            auto last = Clock::now();
            const auto step = [&] {
                const auto now = Clock::now();
                window->Frame(host, std::chrono::duration<double>(now - last).count());
                last = now;
            };
            step();
            loading.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
            const auto t1 = Clock::now();
            while (vd::SceneManager::GetActiveScene().name() != "HomeScene" &&
                   Clock::now() - t1 < std::chrono::seconds(10))
                step();
            step();  // the home's first frame
            const double dt = std::chrono::duration<double>(Clock::now() - t1).count();
            home.push_back(dt);
            total.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
            state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
        }
        vd::Singletons::ResetAll();
        EventController::ClearAll();
        vd::PreferenceStore::Install(std::make_unique<vd::PreferenceStoreMemory>());
    }
    state.counters["loading_p50_ms"] = Percentile(loading, 0.5) * 1000;
    state.counters["loading_max_ms"] = Percentile(loading, 1.0) * 1000;
    state.counters["home_p50_ms"] = Percentile(home, 0.5) * 1000;
    state.counters["home_max_ms"] = Percentile(home, 1.0) * 1000;
    state.counters["start_to_home_p50_ms"] = Percentile(total, 0.5) * 1000;
    state.counters["start_to_home_max_ms"] = Percentile(total, 1.0) * 1000;
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StartToLoadingAndHomeFrames)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);
