// Network reachability as the device reports it: no network at all, a mobile
// data network, or a local network. It reads the state of the network
// interfaces and never contacts a server. Tests and testers can force a state.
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
    static NetworkReachability Current();
    // Forces the reported state; nothing restores the system's own reading.
    static void Force(std::optional<NetworkReachability> state);
};

}  // namespace vd
