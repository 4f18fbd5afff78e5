// The reverse proxies whose X-Forwarded-For the service believes. Behind a
// proxy every request arrives from the proxy's address, so the per-address
// rate limit would count the whole title as one client; the proxy names the
// real client in X-Forwarded-For. That header is believed only when the peer
// is one of the configured networks, since anyone else can write anything in
// it. Each proxy appends the address it saw, so the client is the right-most
// address that is not itself a trusted proxy.
//
//   TrustedProxies proxies;
//   if (auto bad = proxies.Add("10.0.0.0/8")) ...report *bad...
//   proxies.ClientAddress("10.1.2.3", "203.0.113.9, 10.1.2.4")   // "203.0.113.9"
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vd::server {

class TrustedProxies {
public:
    // Adds a network ("10.0.0.0/8", "::1/128", or one address); a message when it is not one.
    std::optional<std::string> Add(const std::string& cidr);
    bool Empty() const { return networks_.empty(); }
    bool Contains(const std::string& address) const;
    // The client's address for a request from `peer` carrying `forwardedFor` (may be empty).
    std::string ClientAddress(const std::string& peer, const std::string& forwardedFor) const;

private:
    struct Network {
        std::array<uint8_t, 16> bytes{};  // IPv4 kept as IPv4-mapped IPv6
        int prefixBits = 0;
    };
    std::vector<Network> networks_;
};

}  // namespace vd::server
