// Network reachability as the device reports it: no network at all, a mobile
// data network, or a local network. It reads the state of the network
// interfaces and never contacts a server: once when first asked, then once a
// second off the game's thread, so that asking costs nothing. Tests and testers
// can force a state.
#pragma once

#include <optional>

namespace vd {

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2
};

class Reachability {
public:
    // The latest reading (at most a second old), or the forced state.
    static NetworkReachability Current();
    // Forces the reported state; nothing restores the system's own reading.
    static void Force(std::optional<NetworkReachability> state);
};

}  // namespace vd
