// What the ads cost the game: a frame of pacing with the TopOn manager running
// on the simulated network, and one analytics event appended to the log file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "ads/ToponAdsManager.h"
#include "platform/AdServices.h"
#include "platform/Analytics.h"
#include "platform/AnalyticsLog.h"
#include "platform/GameHost.h"
#include "platform/Log.h"
#include "platform/Singleton.h"

namespace {
// The process id in the name keeps two runs at the same time out of each other's folder. This only
// composes the path; each benchmark creates the folder before it logs and removes it at the end.
std::filesystem::path BenchDir() {
    return std::filesystem::temp_directory_path() / ("valdrune-bench-ads-" + std::to_string(::getpid()));
}
}  // namespace

static void BM_FrameWithAdPacing(benchmark::State& state) {
    vd::Log::SetEcho(false);
    vd::Analytics::SetRemoteConfigDelay(-1);
    std::filesystem::create_directories(BenchDir());
    vd::AnalyticsLog::SetPath((BenchDir() / "analytics.jsonl").string());
    {
        // The inner scope destroys the host, and the frames with it, before the resets and the
        // folder's removal below.
        vd::GameHost host;
        auto* ads = vd::GameObject::Create("Ads")->AddComponent<ToponAdsManager>();
        ads->SetTouchFlag(false);
        // Runs ahead of the timed loop, so the manager's first work is not counted as part of a
        // frame.
        host.RunFor(1);
        for (auto _ : state) host.Step(1.0 / 60.0);
    }
    vd::Singletons::ResetAll();
    vd::AdServices::Reset();
    vd::Analytics::Reset();
    std::filesystem::remove_all(BenchDir());
}
BENCHMARK(BM_FrameWithAdPacing);

static void BM_AnalyticsAdEvent(benchmark::State& state) {
    std::filesystem::create_directories(BenchDir());
    vd::AnalyticsLog::SetPath((BenchDir() / "analytics.jsonl").string());
    // The file is not emptied between iterations, so it grows through the run.
    for (auto _ : state)
        vd::Analytics::AdEvent(vd::GAAdAction::Show, vd::GAAdType::RewardedVideo, "topon", "Skip_Level");
    std::filesystem::remove_all(BenchDir());
}
BENCHMARK(BM_AnalyticsAdEvent);
