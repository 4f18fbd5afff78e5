// The game window's costs, offscreen at 540 x 960 (SDL_VIDEODRIVER=offscreen):
// - one frame (update and draw) of a busy level scene: goal p99 at most 8 ms on
//   two processors (make bench runs it under taskset as well);
// - from process start to the first frame shown (the valdrune executable saying so;
//   what it does after, a screenshot's PNG for one, is not counted), offscreen and on
//   a virtual X display (Xvfb) the way a desktop player starts it: goal at most 100 ms;
// - peak memory over ten busy scenes loaded and played in a row, and over ten
//   real levels won in a row with the pointer: goal at most 100 MB;
// - one frame of the real game scene (level 1) while the hero fights.
#include <benchmark/benchmark.h>
#include <stdexcept>

#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "BenchGoal.h"
#include "actors/Player.h"
#include "data/Data.h"
#include "data/ResourcesController.h"
#include "flow/GameController.h"
#include "flow/GameScene.h"
#include "level/LevelData.h"
#include "level/LevelMap.h"
#include "level/RoomTower.h"
#include "level/Tower.h"
#include "level/Unit.h"
#include "platform/ActorLook.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/GameHost.h"
#include "platform/Graphics.h"
#include "platform/Physics2D.h"
#include "platform/PointerInput.h"
#include "platform/PreferenceStoreMemory.h"
#include "platform/Text.h"
#include "platform/Tweens.h"
#include "platform/sdl/Window.h"
#include "tools/LevelSolver.h"
#include "xserver/VirtualDisplay.h"

using namespace vd;

namespace {
std::unique_ptr<sdl::Window> OpenOffscreen() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    sdl::WindowOptions options;
    options.vsync = false;
    auto w = sdl::Window::Open(options);
    if (!w) {
        std::fprintf(stderr, "bench_window: %s\n", w.error().c_str());
        return nullptr;
    }
    return std::move(*w);
}

GameObject* UiObject(const char* name, Transform* parent, Vec2 at, Vec2 size) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform().SetLocalPosition({at.x, at.y, 0});
    o->AddComponent<RectTransform>()->sizeDelta = size;
    return o;
}

Text* Number(Transform* parent, const std::string& text, Vec2 at) {
    GameObject* o = UiObject("Power", parent, at, {120, 40});
    Text* t = o->AddComponent<Text>();
    t->text = text;
    t->fontSize = 34;
    t->bold = true;
    t->outlineWidth = 3;
    return t;
}

// A level at its busiest: background, home tower and two visit towers of five
// rooms, three fighters and an item in every room with their numbers, effects
// in flight, the interface on top, and tweens running everywhere.
void BuildBusyLevel(int variant) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>()->orthographicSize = 9.6f;
    GameObject* bg = GameObject::Create("Background");
    bg->transform().SetLocalScale({1.03f, 0.58f, 1});
    bg->AddComponent<SpriteRenderer>()->sprite = variant % 2 ? "Background_Jav" : "Background_Sea";
    bg->GetComponent<SpriteRenderer>()->sortingOrder = -10;

    const char* enemies[] = {"EnemyMelee",  "EnemyGoblin", "EnemyBear",  "EnemyDragon", "EnemyGhost",
                             "EnemySpider", "EnemyWolf",   "EnemyKappa", "EnemyYeti",   "EnemyDemon"};
    const char* items[] = {"Sword", "Food", "Shield", "Key", "Bomb", "Chest"};
    int k = 0;
    for (int t = 0; t < 3; ++t) {
        GameObject* tower = GameObject::Create("Tower");
        tower->transform().SetLocalPosition({-3.6f + 3.6f * t, -4.0f, 0});
        tower->transform().SetLocalScale({0.01f, 0.01f, 1});
        tower->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
        UiObject("Wall", &tower->transform(), {0, 450}, {340, 1100})->AddComponent<Image>()->sprite = "Tower";
        UiObject("Roof", &tower->transform(), {0, 1100}, {340, 220})->AddComponent<Image>()->sprite = "TowerRoof";
        for (int r = 0; r < 5; ++r) {
            GameObject* room = UiObject("Room", &tower->transform(), {0, 100.0f + 200 * r}, {300, 200});
            room->AddComponent<Image>()->sprite = "Room";
            for (int u = 0; u < 3; ++u, ++k) {
                GameObject* unit = GameObject::Create("Unit", &room->transform());
                unit->transform().SetLocalPosition({-100.0f + 100 * u, -76, 0});
                unit->AddComponent<Canvas>()->sortingOrder = 5 + k;
                ActorLook* look = unit->AddComponent<ActorLook>();
                look->sprite = (t == 0 && r == 0 && u == 0) ? "Hero" : enemies[k % 10];
                look->size = {80, 106};
                look->Play(k % 3 ? "Idle" : "Attack", true, 0.8f + 0.1f * (k % 4));
                Number(&unit->transform(), std::to_string(10 + k * 7), {0, 130});
            }
            GameObject* item = UiObject("Item", &room->transform(), {110, -40}, {60, 60});
            item->AddComponent<Image>()->sprite = items[(k + r) % 6];
            Tweens::DOLocalMove(item->transform(), {110, -20, 0}, 0.8f)->SetLoops(-1, LoopType::Yoyo);
        }
    }
    for (int e = 0; e < 12; ++e) {
        GameObject* fx = GameObject::Create("Effect");
        fx->transform().SetLocalPosition({-3 + 0.5f * e, -1, 0});
        fx->AddComponent<SpriteRenderer>()->sprite = e % 3 ? "Coin" : "Explosion";
        fx->GetComponent<SpriteRenderer>()->sortingOrder = 200;
        Tweens::DOMove(fx->transform(), {3 - 0.5f * e, 8, 0}, 1.5f)->SetLoops(-1, LoopType::Restart);
    }
    GameObject* ui = GameObject::Create("Interface");
    ui->AddComponent<Canvas>()->sortingOrder = 100;
    UiObject("Coins", &ui->transform(), {150, 440}, {220, 64})->AddComponent<Image>()->sprite = "CounterBg";
    Text* coins = Number(&ui->transform(), "1,250", {170, 440});
    coins->fontSize = 30;
    UiObject("Level", &ui->transform(), {-140, 440}, {260, 80})->AddComponent<Image>()->sprite = "LevelBadge";
    Number(&ui->transform(), "LEVEL 12", {-140, 440});
    GameObject* ring = UiObject("Countdown", &ui->transform(), {0, 300}, {140, 140});
    Image* ringImage = ring->AddComponent<Image>();
    ringImage->sprite = "CountdownRing";
    ringImage->fillMethod = FillMethod::Radial360;
    ringImage->fillAmount = 0.6f;
    UiObject("Replay", &ui->transform(), {220, -420}, {80, 80})->AddComponent<Image>()->sprite = "ButtonRound";
}

// Runs `work` in a child process and returns the child's peak resident size in MB (-1 on failure),
// so that a memory figure is not raised by what the benchmarks before it allocated.
double PeakMegabytesInChild(const std::function<bool()>& work) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) _exit(work() ? 0 : 1);
    int status = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The winning orders of the first `levels` levels of the campaign, found by the solver in a
// child process, so that its memory does not count towards what is measured afterwards.
bool SolveInChild(int levels, std::vector<std::vector<int>>& orders, std::string& error) {
    int fds[2];
    if (pipe(fds) != 0) {
        error = "no pipe for the solver's answer";
        return false;
    }
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        std::string out;
        for (int level = 0; level < levels; ++level) {
            const LevelSolver::Result solved = LevelSolver().Solve(level);
            if (!solved.won) _exit(10 + level);
            for (int move : solved.winningOrder) out += std::to_string(move) + ",";
            out += "\n";
        }
        const bool written = write(fds[1], out.data(), out.size()) == static_cast<ssize_t>(out.size());
        _exit(written ? 0 : 1);
    }
    close(fds[1]);
    std::string in;
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) in.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        error = code >= 10 ? "no winning order found for level " + std::to_string(code - 9) : "the solver failed";
        return false;
    }
    std::istringstream lines(in);
    for (std::string line; std::getline(lines, line);) {
        orders.emplace_back();
        std::istringstream moves(line);
        for (std::string move; std::getline(moves, move, ',');) orders.back().push_back(std::stoi(move));
    }
    if (static_cast<int>(orders.size()) == levels) return true;
    error = "the solver's answer was cut short";
    return false;
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}
}  // namespace

static void BM_BusyLevelFrame(benchmark::State& state) {
    GameHost host;
    auto window = OpenOffscreen();
    if (!window) {
        state.SkipWithError("no offscreen window");
        return;
    }
    BuildBusyLevel(0);
    // Warm up: the first frames rasterise the art.
    for (int i = 0; i < 5; ++i) window->Frame(host, 1.0 / 60);
    std::vector<double> times;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        window->Frame(host, 1.0 / 60);
        SDL_RenderFlush(window->sdlRenderer());  // make the renderer really draw the frame
        const double dt = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        times.push_back(dt);
        state.SetIterationTime(dt);
        SDL_RenderPresent(window->sdlRenderer());
    }
    state.counters["p50_ms"] = Percentile(times, 0.5) * 1000;
    state.counters["p99_ms"] = Percentile(times, 0.99) * 1000;
    state.counters["items"] = window->renderer().lastItemCount();
    // The goal holds on a phone-like two processors (make bench runs it under taskset too).
    bench::ReportGoal(state, "busiest-level frame p99", Percentile(times, 0.99) * 1000, "ms", bench::Goal::AtMost, 8);
}
BENCHMARK(BM_BusyLevelFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Ten busy scenes one after the other, two seconds each, in one window; reports the peak resident size.
static void BM_PeakMemoryTenScenes(benchmark::State& state) {
    double peak = -1;
    for (auto _ : state)
        peak = PeakMegabytesInChild([] {
            GameHost host;
            auto window = OpenOffscreen();
            if (!window) return false;
            host.RegisterScene("GameScene", 0, [] {});
            for (int level = 0; level < 10; ++level) {
                host.LoadScene(0);
                host.Step(1.0 / 60);
                BuildBusyLevel(level);
                for (int f = 0; f < 120; ++f) window->Frame(host, 1.0 / 60);
            }
            return true;
        });
    if (peak < 0) state.SkipWithError("the scenes could not be played");
    state.counters["peak_MB"] = peak;
}
BENCHMARK(BM_PeakMemoryTenScenes)->Iterations(1)->Unit(benchmark::kMillisecond);
namespace {
// Starts the game for a player (the loading screen first) with these extra environment entries
// and waits for it to say that it has shown its first frame; the seconds from the start, or -1
// when it failed or took longer than ten seconds. The game is stopped afterwards, so that its
// exit does not count.
double SecondsToFirstFrameShown(const std::string& exe, const std::string& data, const std::vector<std::string>& env) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    std::fflush(nullptr);
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        for (const auto& e : env) putenv(const_cast<char*>(e.c_str()));
        if (!freopen("/dev/null", "w", stdout) || dup2(fds[1], STDERR_FILENO) < 0) _exit(126);
        execl(exe.c_str(), exe.c_str(), "--verbose", "--data-dir", data.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    double seconds = -1;
    std::string lines;
    char buffer[4096];
    pollfd wait{fds[0], POLLIN, 0};
    while (seconds < 0 && pid > 0 && poll(&wait, 1, 10000) > 0) {
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        lines.append(buffer, static_cast<size_t>(n));
        if (lines.find("first frame shown\n") != std::string::npos)
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    close(fds[0]);
    vd::testing::Stop(pid);
    return seconds;
}

// Start to the first frame a player sees, with these extra environment entries: the median of
// ten starts after one that fills the on-disk art cache, each with the loading screen first.
void MeasureStarts(benchmark::State& state, const std::vector<std::string>& env, const std::string& what) {
    std::error_code ec;
    const auto dir = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
    const std::string exe = (dir / "valdrune").string();
    const std::string data =
        (std::filesystem::temp_directory_path() / ("valdrune-bench-start-" + std::to_string(getpid()))).string();
    if (!std::filesystem::exists(exe)) {
        state.SkipWithError("valdrune executable not built");
        return;
    }
    std::filesystem::remove_all(data, ec);
    std::vector<double> times;
    bool failed = SecondsToFirstFrameShown(exe, data, env) < 0;
    for (auto _ : state) {
        const double dt = failed ? -1 : SecondsToFirstFrameShown(exe, data, env);
        if (dt < 0) {
            failed = true;
            state.SetIterationTime(0);
            continue;
        }
        times.push_back(dt);
        state.SetIterationTime(dt);
    }
    std::filesystem::remove_all(data, ec);
    if (failed) {
        state.SkipWithError(("valdrune did not show its first frame (" + what + ")").c_str());
        return;
    }
    state.counters["p50_ms"] = Percentile(times, 0.5) * 1000;
    state.counters["max_ms"] = Percentile(times, 1.0) * 1000;
    bench::ReportGoal(state, "start to first frame (" + what + ") p50", Percentile(times, 0.5) * 1000, "ms",
                      bench::Goal::AtMost, 100);
}
}  // namespace

// Offscreen (SDL_VIDEODRIVER=offscreen), as the tests and the screenshots run.
static void BM_ProcessStartToFirstFrame(benchmark::State& state) {
    MeasureStarts(state, {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"}, "offscreen");
}
BENCHMARK(BM_ProcessStartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// On a virtual X display (Xvfb) of its own, the way the game starts on a desktop.
static void BM_ProcessStartToFirstFrameX(benchmark::State& state) {
    if (!vd::testing::OnPath("Xvfb")) {
        state.SkipWithError("Xvfb is not installed (scripts/deps.sh installs it): first frame under X not measured");
        return;
    }
    vd::testing::VirtualDisplay display("720x1280x24", 400, 500);
    if (!display.ok()) {
        state.SkipWithError("Xvfb did not start");
        return;
    }
    MeasureStarts(state, {"DISPLAY=" + display.name(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"}, "Xvfb");
}
BENCHMARK(BM_ProcessStartToFirstFrameX)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// In the process: opening the window, building the busy level and drawing its first frame (art rasterised cold).
static void BM_OpenToFirstFrameOfBusyLevel(benchmark::State& state) {
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        GameHost host;
        auto window = OpenOffscreen();
        if (!window) {
            state.SkipWithError("no offscreen window");
            return;
        }
        BuildBusyLevel(0);
        window->Frame(host, 1.0 / 60);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
}
BENCHMARK(BM_OpenToFirstFrameOfBusyLevel)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

namespace {
// The real game in the offscreen window with a fresh in-memory player store.
struct GameSession {
    GameHost host;
    std::unique_ptr<sdl::Window> window = OpenOffscreen();
    std::unique_ptr<PreferenceStore> previous = PreferenceStore::Install(std::make_unique<PreferenceStoreMemory>());
    std::unique_ptr<Physics2DWorld> physics = Physics2D::Create(host);
    PointerInput input{host};
    ScriptedPointer pointer{host, input};
    GameSession() {
        if (auto used = ResourcesController::UseCatalogueFolder(""); !used) throw std::runtime_error(used.error());
        GameScene::Register(host);
    }
    ~GameSession() {
        if (previous) PreferenceStore::Install(std::move(previous));
    }
    void Frame() { window->Frame(host, 1.0 / 60); }
    bool Until(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    static bool Ended() {
        return GameController::Instance() && GameController::Instance()->Outcome() != EGameState::None;
    }
    static bool Control() {
        GameController* gc = GameController::Instance();
        Player* p = gc ? gc->GetPlayer() : nullptr;
        return Ended() || (gc && p && gc->IsTouchInputEnabled() && p->Turn() == ETurn::Drag);
    }
    // Starts the level and drags the hero through `order` (rooms counted from 0 in the enemy
    // tower's rooms at each move), then watches the end; true on a win.
    bool PlayLevel(int level, const std::vector<int>& order) {
        Data::Set(keys::CurrentLevel, level);
        host.LoadScene(GameScene::kName);
        Frame();
        for (int move : order) {
            if (!Until(Control, 30)) return false;
            if (Ended()) break;
            VisitTower* vt = GameController::Instance()->CurrentLevelMap()->visitTower();
            if (move < 0 || move >= static_cast<int>(vt->slots.size())) return false;
            pointer.PressWorld(GameController::Instance()->GetPlayer()->transform().position());
            pointer.MoveToWorld(vt->slots[static_cast<size_t>(move)]->transform().position(), 12);
            pointer.Release();
        }
        Until(Ended, 30);
        const bool won = GameController::Instance()->Outcome() == EGameState::Win;
        // As a player does: watch the win sequence until the win screen's moment has passed.
        Until([] { return false; }, 3);
        return won;
    }
};
}  // namespace

// Frames of level 1 from the first drop of the hero: falls, fights, effects and numbers.
static void BM_GameSceneFrame(benchmark::State& state) {
    GameSession game;
    if (!game.window) {
        state.SkipWithError("no offscreen window");
        return;
    }
    Data::Set(keys::CurrentLevel, 0);
    game.host.LoadScene(GameScene::kName);
    game.Frame();
    game.Until(GameSession::Control, 20);
    std::vector<double> times;
    for (auto _ : state) {
        if (GameSession::Control() && !GameSession::Ended()) {
            // Keep the level busy: send the hero on whenever it waits.
            VisitTower* vt = GameController::Instance()->CurrentLevelMap()->visitTower();
            if (!vt->slots.empty()) {
                game.pointer.PressWorld(GameController::Instance()->GetPlayer()->transform().position());
                game.pointer.MoveToWorld(vt->slots.back()->transform().position(), 4);
                game.pointer.Release();
            }
        }
        const auto t0 = std::chrono::steady_clock::now();
        game.Frame();
        const double dt = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        times.push_back(dt);
        state.SetIterationTime(dt);
        SDL_RenderPresent(game.window->sdlRenderer());
    }
    state.counters["p50_ms"] = Percentile(times, 0.5) * 1000;
    state.counters["p99_ms"] = Percentile(times, 0.99) * 1000;
}
BENCHMARK(BM_GameSceneFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);

// Levels 1 to 10 of the campaign won in a row in one window, each with the winning order the
// solver finds for it headless beforehand.
static void BM_PeakMemoryTenLevelsPlayed(benchmark::State& state) {
    std::vector<std::vector<int>> orders;
    std::string error;
    if (!SolveInChild(10, orders, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    double peak = -1;
    for (auto _ : state)
        peak = PeakMegabytesInChild([&orders] {
            GameSession game;
            if (!game.window) return false;
            int won = 0;
            for (int i = 0; i < 10; ++i) won += game.PlayLevel(i, orders[static_cast<size_t>(i)]);
            return won == 10;
        });
    if (peak < 0) state.SkipWithError("the ten levels were not all won");
    state.counters["peak_MB"] = peak;
    bench::ReportGoal(state, "peak memory after ten levels", peak, "MB", bench::Goal::AtMost, 100);
}
BENCHMARK(BM_PeakMemoryTenLevelsPlayed)->Iterations(1)->Unit(benchmark::kMillisecond);
