#include "platform/Reachability.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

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
}  // namespace

NetworkReachability Reachability::Current() {
    if (Forced()) return *Forced();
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

void Reachability::Force(std::optional<NetworkReachability> state) { Forced() = state; }

}  // namespace vd
