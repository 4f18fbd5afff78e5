// SHA-256 digests and HMAC-SHA256 signatures (the art cache keys its pictures by
// their file's digest). A few dozen lines of our own rather than OpenSSL, so
// that the browser build, which has no OpenSSL, uses the same code as the
// desktop.
#pragma once

#include <string>

namespace vd::Digest {

// The 32-byte SHA-256 digest of `data`.
std::string Sha256(const std::string& data);
// The 32-byte HMAC-SHA256 signature of `message` under `key`.
std::string HmacSha256(const std::string& key, const std::string& message);
// `bytes` as lower-case hexadecimal.
inline std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

}  // namespace vd::Digest
