#include "server/TrustedProxies.h"

#include <arpa/inet.h>

#include <cstring>

namespace vd::server {
namespace {

std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    const size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

// An IPv4 or IPv6 address as 16 bytes (IPv4 mapped into ::ffff:0:0/96); false when it is not one.
bool ParseAddress(const std::string& text, std::array<uint8_t, 16>& out, bool* isV4 = nullptr) {
    in_addr v4{};
    if (inet_pton(AF_INET, text.c_str(), &v4) == 1) {
        out.fill(0);
        out[10] = out[11] = 0xFF;
        std::memcpy(out.data() + 12, &v4, 4);
        if (isV4) *isV4 = true;
        return true;
    }
    in6_addr v6{};
    if (inet_pton(AF_INET6, text.c_str(), &v6) == 1) {
        std::memcpy(out.data(), &v6, 16);
        if (isV4) *isV4 = false;
        return true;
    }
    return false;
}

}  // namespace

std::optional<std::string> TrustedProxies::Add(const std::string& cidr) {
    const std::string text = Trim(cidr);
    const size_t slash = text.find('/');
    Network n;
    bool v4 = false;
    if (!ParseAddress(text.substr(0, slash), n.bytes, &v4))
        return "'" + cidr + "' is not an address or a network such as 10.0.0.0/8";
    const int maxBits = v4 ? 32 : 128;
    int bits = maxBits;
    if (slash != std::string::npos) {
        const std::string tail = text.substr(slash + 1);
        if (tail.empty() || tail.size() > 3 || tail.find_first_not_of("0123456789") != std::string::npos ||
            std::stoi(tail) > maxBits)
            return "'" + cidr + "' has a prefix length outside 0 to " + std::to_string(maxBits);
        bits = std::stoi(tail);
    }
    n.prefixBits = v4 ? bits + 96 : bits;
    networks_.push_back(n);
    return std::nullopt;
}

bool TrustedProxies::Contains(const std::string& address) const {
    std::array<uint8_t, 16> a{};
    if (!ParseAddress(Trim(address), a)) return false;
    for (const Network& n : networks_) {
        int bits = n.prefixBits;
        bool match = true;
        for (int i = 0; i < 16 && bits > 0 && match; ++i, bits -= 8) {
            const uint8_t mask = bits >= 8 ? 0xFF : static_cast<uint8_t>(0xFF << (8 - bits));
            match = (a[i] & mask) == (n.bytes[i] & mask);
        }
        if (match) return true;
    }
    return false;
}

std::string TrustedProxies::ClientAddress(const std::string& peer, const std::string& forwardedFor) const {
    if (forwardedFor.empty() || !Contains(peer)) return peer;
    std::string client = peer;
    size_t end = forwardedFor.size();
    while (end > 0) {
        const size_t comma = forwardedFor.rfind(',', end - 1);
        const size_t start = comma == std::string::npos ? 0 : comma + 1;
        const std::string hop = Trim(forwardedFor.substr(start, end - start));
        std::array<uint8_t, 16> parsed{};
        // A hop that is not an address was written by someone the proxies did not check.
        if (!ParseAddress(hop, parsed)) return client;
        client = hop;
        if (!Contains(hop) || comma == std::string::npos) return client;
        end = comma;
    }
    return client;
}

}  // namespace vd::server
