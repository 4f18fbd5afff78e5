// Network reachability in the browser: what navigator.onLine says. The browser does
// not tell a phone's mobile data from its Wi-Fi, so any network counts as a local one.
#include "platform/Reachability.h"

extern "C" int valdrune_online();  // BrowserLibrary.js

namespace vd {
namespace {
std::optional<NetworkReachability>& Forced() {
    static std::optional<NetworkReachability> state;
    return state;
}
}  // namespace

NetworkReachability Reachability::Current() {
    if (Forced()) return *Forced();
    return valdrune_online() ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

void Reachability::Force(std::optional<NetworkReachability> state) { Forced() = state; }

}  // namespace vd
