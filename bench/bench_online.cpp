// The game online, against the embedded back-end on loopback:
// - the whole online-check round trip (log-in, name, statistics, world and
//   country boards, own rank, backup written and read back; goal <= 200 ms);
// - a frame of a level being played, alone and while a leaderboard page loads
//   or a backup is written on the network threads (goal: the busy frame's p99
//   within noise of the idle one; the frame never waits on the network).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "data/Data.h"
#include "data/ResourcesController.h"
#include "online/BackupRecords.h"
#include "online/LeaderboardController.h"
#include "online/LeaderboardData.h"
#include "online/OnlineRoundTrip.h"
#include "online/Playfab.h"
#include "platform/BackendService.h"
#include "platform/GameHost.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/PreferenceStoreMemory.h"
#include "platform/SocialSignIn.h"
#include "server/EmbeddedServer.h"
#include "tools/HeadlessLevel.h"

namespace {
using Clock = std::chrono::steady_clock;

// One embedded back-end for the whole program, on a throwaway store.
struct Backend {
    std::filesystem::path dir;
    std::unique_ptr<vd::server::EmbeddedServer> server;
    Backend() {
        vd::Log::SetEcho(false);
        dir = std::filesystem::temp_directory_path() / "valdrune-bench-online";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        vd::server::EmbeddedServerOptions o;
        o.sqlitePath = (dir / "backend.db").string();
        o.dataDir = dir.string();
        server = std::make_unique<vd::server::EmbeddedServer>(o);
        if (vd::Status started = server->Start(); !started) throw std::runtime_error(started.error());
        vd::BackendService::SetBaseUrl(server->BaseUrl());
        vd::SocialSignIn::SetAccountFile((dir / "social-account.json").string());
        vd::PreferenceStore::Install(std::make_unique<vd::PreferenceStoreMemory>());
        if (auto used = ResourcesController::UseCatalogueFolder(""); !used) throw std::runtime_error(used.error());
    }
    ~Backend() {
        server->Stop();
        std::filesystem::remove_all(dir);
    }
};

Backend& B() {
    static Backend b;
    return b;
}

void BM_OnlineCheckRoundTrip(benchmark::State& state) {
    B();
    for (auto _ : state) {
        vd::BackendService::ForgetSessions();
        vd::GameHost host;
        nlohmann::json steps;
        if (!OnlineRoundTrip::Run(host, {}, steps)) state.SkipWithError(steps.dump().c_str());
    }
}
BENCHMARK(BM_OnlineCheckRoundTrip)->Unit(benchmark::kMillisecond)->Iterations(30);

const char* kLevel =
    R"({"condition":"KillAll","homeTower":{"rooms":[{"actors":[{"kind":"Hero","power":12}]}]},"enemyTowers":[{"rooms":[{"actors":[{"kind":"EnemyMelee","power":5}]},{"actors":[{"kind":"EnemyMelee","power":9}]}]}]})";

enum class Load { None, Leaderboard, Backup };

// Frames of a level waiting for the player's move, with `load` kept going on the network the whole time.
void FrameWith(benchmark::State& state, Load load) {
    B();
    HeadlessLevel game;
    if (auto loaded = game.Load(0, kLevel); !loaded) {
        state.SkipWithError(loaded.error().c_str());
        return;
    }
    game.WaitForControl();
    LeaderboardData::Clear();
    vd::BackendService::ForgetSessions();
    Data::Set(keys::CustomId, "bench-frame-" + std::to_string(static_cast<int>(load)));
    bool named = false;
    LeaderboardController::Get()->Login("Bench" + std::to_string(static_cast<int>(load)), "US", [&] { named = true; },
                                        {}, {});
    std::string socialToken;
    vd::SocialSignIn::SignIn([&](const vd::Result<std::string>& t) { socialToken = t.value_or(""); });
    const auto until = Clock::now() + std::chrono::seconds(5);
    while (!named && Clock::now() < until) game.host().Step(1.0 / 60);
    bool socialReady = false;
    Playfab::LoginWithFacebook(socialToken, [&](const nlohmann::json&) { socialReady = true; });
    while (!socialReady && Clock::now() < until) game.host().Step(1.0 / 60);
    if (!named || !socialReady) return state.SkipWithError("the bench player could not log in");

    bool busy = false;
    int loads = 0;
    auto startLoad = [&] {
        busy = true;
        ++loads;
        if (load == Load::Leaderboard) LeaderboardController::Get()->Reset([&] { busy = false; });
        if (load == Load::Backup) {
            nlohmann::json data = nlohmann::json::object();
            for (auto& [k, v] : BackupRecords::Build()) data[k] = v;
            Playfab::UpdateUserData(
                data, [&](const nlohmann::json&) { busy = false; }, [&](const vd::BackendError&) { busy = false; });
        }
    };
    std::vector<double> frames;
    for (auto _ : state) {
        if (load != Load::None && !busy) startLoad();
        const auto t0 = Clock::now();
        game.host().Step(1.0 / 60);
        frames.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        // Answers come in between frames, as they do between the frames of a running game.
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    std::sort(frames.begin(), frames.end());
    state.counters["p50_us"] = frames[frames.size() / 2];
    state.counters["p99_us"] = frames[frames.size() * 99 / 100];
    state.counters["loads"] = loads;
    while (vd::HttpClient::InFlight() > 0) game.host().Step(1.0 / 60);
}

void BM_FrameIdle(benchmark::State& state) { FrameWith(state, Load::None); }
void BM_FrameWhileLeaderboardLoads(benchmark::State& state) { FrameWith(state, Load::Leaderboard); }
void BM_FrameWhileBackupWrites(benchmark::State& state) { FrameWith(state, Load::Backup); }
BENCHMARK(BM_FrameIdle)->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK(BM_FrameWhileLeaderboardLoads)->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK(BM_FrameWhileBackupWrites)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
