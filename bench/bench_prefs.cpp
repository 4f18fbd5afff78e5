// The player's preference store on disk: the latency of one durable write (goal:
// p99 under 200 microseconds, reported as the p50_us / p99_us counters) and how
// many reads per second the store answers, directly and through Data.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "data/Data.h"
#include "platform/PreferenceStoreSqlite.h"

namespace {
class BenchDir {
public:
    BenchDir() {
        char pattern[] = "/tmp/valdrune-bench-XXXXXX";
        // Beside the player's data would be better, but /tmp is what every machine has.
        path_ = mkdtemp(pattern);
    }
    ~BenchDir() { std::filesystem::remove_all(path_); }
    std::string File() const { return path_ + "/prefs.db"; }

private:
    std::string path_;
};

// The store in `dir`; null, with the benchmark stopped and the reason given, when it cannot be opened.
std::unique_ptr<vd::PreferenceStoreSqlite> OpenStore(benchmark::State& state, const BenchDir& dir) {
    auto opened = vd::PreferenceStoreSqlite::Open(dir.File());
    if (!opened) {
        state.SkipWithError(opened.error().c_str());
        return nullptr;
    }
    return std::move(*opened);
}

void ReportPercentiles(benchmark::State& state, std::vector<double>& micros) {
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    auto at = [&](double q) { return micros[std::min(micros.size() - 1, static_cast<size_t>(q * micros.size()))]; };
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = micros.back();
}

void BM_PrefsWriteInt(benchmark::State& state) {
    BenchDir dir;
    auto store = OpenStore(state, dir);
    if (!store) return;
    std::vector<double> micros;
    micros.reserve(1 << 16);
    int32_t i = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        store->SetInt("COIN_TOTAL", ++i);
        const auto t1 = std::chrono::steady_clock::now();
        if (micros.size() < micros.capacity())
            micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    ReportPercentiles(state, micros);
}
BENCHMARK(BM_PrefsWriteInt);

void BM_PrefsWriteString(benchmark::State& state) {
    BenchDir dir;
    auto store = OpenStore(state, dir);
    if (!store) return;
    std::vector<double> micros;
    micros.reserve(1 << 16);
    const std::string value = R"({"items":["tg_collect_1","tg_collect_2","tg_collect_3"]})";
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        store->SetString("TOTAL_ITEM_CLAIMED", value);
        const auto t1 = std::chrono::steady_clock::now();
        if (micros.size() < micros.capacity())
            micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    ReportPercentiles(state, micros);
}
BENCHMARK(BM_PrefsWriteString);

void BM_PrefsReadInt(benchmark::State& state) {
    BenchDir dir;
    auto store = OpenStore(state, dir);
    if (!store) return;
    for (int k = 0; k < 500; ++k) store->SetInt("key" + std::to_string(k), k);
    const std::string key = "key250";
    for (auto _ : state) benchmark::DoNotOptimize(store->GetInt(key, 0));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefsReadInt);

void BM_DataCoinTotalRead(benchmark::State& state) {
    BenchDir dir;
    auto store = OpenStore(state, dir);
    if (!store) return;
    auto previous = vd::PreferenceStore::Install(std::move(store));
    Data::Set(keys::CoinTotal, 1234);
    for (auto _ : state) benchmark::DoNotOptimize(Data::Get(keys::CoinTotal));
    state.SetItemsProcessed(state.iterations());
    vd::PreferenceStore::Install(std::move(previous));
}
BENCHMARK(BM_DataCoinTotalRead);
}  // namespace
