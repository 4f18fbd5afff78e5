#include "platform/Reachability.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <stop_token>
#include <string>
#include <system_error>
#include <thread>

namespace vd {
namespace fs = std::filesystem;
namespace {
std::optional<NetworkReachability>& Forced() {
    static std::optional<NetworkReachability> state;
    return state;
}

std::string Read(const fs::path& p) {
    std::ifstream in(p);
    std::string s;
    if (in) in >> s;
    return s;
}

// What the network interfaces say now.
NetworkReachability Scan() {
    // Any interface other than loopback that is up (or has a carrier) counts as a local network;
    // mobile interfaces (wwan*) count as carrier data.
    std::error_code ec;
    NetworkReachability best = NetworkReachability::NotReachable;
    for (const auto& entry : fs::directory_iterator("/sys/class/net", ec)) {
        const std::string name = entry.path().filename().string();
        if (name == "lo") continue;
        const std::string state = Read(entry.path() / "operstate");
        const bool up = state == "up" || (state == "unknown" && Read(entry.path() / "carrier") == "1");
        if (!up) continue;
        if (name.rfind("wwan", 0) == 0) {
            if (best == NetworkReachability::NotReachable) best = NetworkReachability::ReachableViaCarrierDataNetwork;
        } else {
            best = NetworkReachability::ReachableViaLocalAreaNetwork;
        }
    }
    return best;
}

constexpr auto kRefresh = std::chrono::seconds(1);

// Reading the interfaces takes a few file reads per interface, too slow for every call of
// the game's back-end answers: the interfaces are read once when first asked, then once a
// second on a thread of their own, and the callers read the latest answer.
class Watcher {
public:
    Watcher() : state_(static_cast<int>(Scan())) {
#ifndef __EMSCRIPTEN__
        thread_ = std::jthread([this](std::stop_token stop) {
            std::mutex m;
            std::condition_variable_any wake;
            std::unique_lock lock(m);
            while (!wake.wait_for(lock, stop, kRefresh, [] { return false; }) && !stop.stop_requested())
                state_ = static_cast<int>(Scan());
        });
#endif
    }
    NetworkReachability Current() {
#ifdef __EMSCRIPTEN__
        // No second thread here: read again on the caller's, at most once a second.
        const auto now = std::chrono::steady_clock::now();
        if (now - read_ >= kRefresh) {
            read_ = now;
            state_ = static_cast<int>(Scan());
        }
#endif
        return static_cast<NetworkReachability>(state_.load());
    }

private:
    std::atomic<int> state_;
#ifdef __EMSCRIPTEN__
    std::chrono::steady_clock::time_point read_ = std::chrono::steady_clock::now();
#else
    std::jthread thread_;  // last: it starts once the state is there, and stops first
#endif
};
}  // namespace

NetworkReachability Reachability::Current() {
    if (Forced()) return *Forced();
    static Watcher watcher;
    return watcher.Current();
}

void Reachability::Force(std::optional<NetworkReachability> state) { Forced() = state; }

}  // namespace vd
