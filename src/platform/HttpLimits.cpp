#include "platform/HttpLimits.h"

#include <arpa/inet.h>

#include <atomic>
#include <mutex>

namespace vd {
namespace {

std::atomic<size_t> gMaxAnswerBytes{4u << 20};

struct Trust {
    std::mutex mutex;
    std::string caFile;
};
Trust& TrustState() {
    static Trust t;
    return t;
}

bool IsTokenChar(unsigned char c) {
    if (c >= '0' && c <= '9') return true;
    if ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') return true;
    return std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

}  // namespace

size_t HttpLimits::MaxAnswerBytes() { return gMaxAnswerBytes.load(); }
void HttpLimits::SetMaxAnswerBytes(size_t bytes) { gMaxAnswerBytes = bytes; }

void HttpLimits::SetTrustedCaFile(const std::string& path) {
    std::lock_guard lock(TrustState().mutex);
    TrustState().caFile = path;
}

std::string HttpLimits::TrustedCaFile() {
    std::lock_guard lock(TrustState().mutex);
    return TrustState().caFile;
}

bool HttpLimits::IsLoopbackHost(const std::string& host) {
    if (host == "localhost") return true;
    std::string h = host;
    if (h.size() > 2 && h.front() == '[' && h.back() == ']') h = h.substr(1, h.size() - 2);
    in_addr v4{};
    if (inet_pton(AF_INET, h.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, h.c_str(), &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6);
    return false;
}

HttpLimits::Address HttpLimits::Parse(const std::string& url) {
    Address a;
    std::string rest;
    if (url.rfind("https://", 0) == 0) {
        a.tls = true;
        rest = url.substr(8);
    } else if (url.rfind("http://", 0) == 0) {
        rest = url.substr(7);
    } else {
        a.error = "'" + url + "' is not an http:// or https:// address";
        return a;
    }
    for (unsigned char c : rest)
        if (c <= 0x20 || c == 0x7f) {
            a.error = "the address holds a space or a control character";
            return a;
        }
    const size_t slash = rest.find('/');
    a.prefix = slash == std::string::npos ? "" : rest.substr(slash);
    while (!a.prefix.empty() && a.prefix.back() == '/') a.prefix.pop_back();
    rest = rest.substr(0, slash);
    a.port = a.tls ? 443 : 80;
    // "[::1]:8080", "host:8080" or a bare host.
    const size_t bracket = rest.rfind(']');
    const size_t colon = rest.rfind(':');
    if (colon != std::string::npos && (bracket == std::string::npos || colon > bracket)) {
        const std::string digits = rest.substr(colon + 1);
        int port = 0;
        bool ok = !digits.empty() && digits.size() <= 5;
        for (char c : digits) ok = ok && c >= '0' && c <= '9';
        if (ok) port = std::stoi(digits);
        if (!ok || port <= 0 || port > 65535) {
            a.error = "'" + url + "' has no valid port";
            return a;
        }
        a.port = port;
        rest = rest.substr(0, colon);
    }
    a.host = rest;
    if (a.host.size() > 2 && a.host.front() == '[' && a.host.back() == ']')
        a.host = a.host.substr(1, a.host.size() - 2);
    if (a.host.empty()) {
        a.error = "'" + url + "' names no host";
        return a;
    }
    if (!a.tls && !IsLoopbackHost(a.host))
        a.error = "plain http:// is only used on this machine; '" + a.host + "' needs an https:// address";
    return a;
}

std::string HttpLimits::HeaderProblem(const std::string& name, const std::string& value) {
    if (name.empty()) return "a header without a name";
    for (unsigned char c : name)
        if (!IsTokenChar(c)) return "the header name '" + name + "' holds a character a header name cannot";
    for (unsigned char c : value)
        if ((c < 0x20 && c != '\t') || c == 0x7f)
            return "the value of " + name + " holds a control character (a line break would start a header of its own)";
    return "";
}

bool HttpLimits::Budget::Take(size_t length) {
    if (length > limit_ - used_) {
        used_ = limit_;
        return false;
    }
    used_ += length;
    return true;
}

std::string HttpLimits::TooLarge(size_t limit) {
    return "the answer is larger than " + std::to_string(limit) + " bytes; it was cut off";
}

std::string HttpLimits::HeadersTooLarge(size_t limit) {
    return "the answer's headers are larger than " + std::to_string(limit) + " bytes; it was cut off";
}

}  // namespace vd
