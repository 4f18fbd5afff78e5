// The meta game's screens in the offscreen window (SDL_VIDEODRIVER=offscreen,
// 540 x 960): the first frame after the press that opens the hero skins
// screen, with every entry's figure drawn: goal under 50 ms.
// - FromWorldScreen: the player's way there, in a fresh window: the world screen
//   is on show (its buttons and frame drawn once), then the press on "Skins";
//   every skin picture of the page is rasterised in that frame.
// - Cold: the same press in a fresh window with nothing drawn before.
// - Warm: opened again once its pictures are cached.
#include <benchmark/benchmark.h>
#include <stdexcept>

#include <cstdlib>
#include <memory>
#include <string>

#include "data/ResourcesController.h"
#include "flow/LevelPopupSet.h"
#include "meta/SkinPopup.h"
#include "meta/WorldPopup.h"
#include "platform/GameHost.h"
#include "platform/PreferenceStoreMemory.h"
#include "platform/sdl/Window.h"
#include "ui/PopupController.h"

using namespace vd;

namespace {
std::unique_ptr<sdl::Window> OpenOffscreen() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    sdl::WindowOptions options;
    options.vsync = false;
    options.audio = false;
    auto w = sdl::Window::Open(options);
    if (!w) {
        std::fprintf(stderr, "bench_meta: %s\n", w.error().c_str());
        return nullptr;
    }
    return std::move(*w);
}

struct Game {
    GameHost host;
    std::unique_ptr<sdl::Window> window;
    LevelPopupSet* set = nullptr;
    Game() {
        PreferenceStore::Install(std::make_unique<PreferenceStoreMemory>());
        if (auto used = ResourcesController::UseCatalogueFolder(""); !used) throw std::runtime_error(used.error());
        ResourcesController::Hero->Reset();
        window = OpenOffscreen();
        set = LevelPopupSet::Install();
        if (window) window->Frame(host, 1.0 / 60);
    }
    // The press, then the frame that shows the screen.
    void OpenSkins() {
        set->popups->Show<SkinPopup>({}, ShowAction::DoNothing);
        window->Frame(host, 1.0 / 60);
    }
    void CloseAll() {
        set->popups->DismissAll();
        window->Frame(host, 1.0 / 60);
    }
};
}  // namespace

static void BM_OpenSkinsScreenCold(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<Game>();
        if (!game->window) {
            state.SkipWithError("no offscreen window");
            return;
        }
        state.ResumeTiming();
        game->OpenSkins();
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenSkinsScreenCold)->Unit(benchmark::kMillisecond)->Iterations(5);

static void BM_OpenSkinsScreenFromWorldScreen(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<Game>();
        if (!game->window) {
            state.SkipWithError("no offscreen window");
            return;
        }
        game->set->popups->Show<WorldPopup>({}, ShowAction::DoNothing);
        for (int i = 0; i < 30; ++i) game->window->Frame(game->host, 1.0 / 60);
        state.ResumeTiming();
        game->OpenSkins();
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenSkinsScreenFromWorldScreen)->Unit(benchmark::kMillisecond)->Iterations(5);

static void BM_OpenSkinsScreenWarm(benchmark::State& state) {
    Game game;
    if (!game.window) {
        state.SkipWithError("no offscreen window");
        return;
    }
    game.OpenSkins();
    game.CloseAll();
    for (auto _ : state) {
        game.OpenSkins();
        state.PauseTiming();
        game.CloseAll();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenSkinsScreenWarm)->Unit(benchmark::kMillisecond);
