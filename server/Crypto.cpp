/*
 * Wraps OpenSSL's random generator, SHA-256 and HMAC, and converts bytes to hex and to and from
 * unpadded base64url. The functions keep no state between calls and pass bytes in strings that may
 * hold zeros, so callers must go by the size and not treat them as C strings. Digests come back as
 * raw bytes and need Hex or Base64Url before they go into text.
 */
#include "server/Crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <stdexcept>

namespace vd::server::crypto {

std::string RandomBytes(size_t count) {
    std::string out(count, '\0');
    // RAND_bytes returns 1 on success and 0 or -1 on failure, so a plain truth test would take -1
    // for success.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(count)) != 1)
        throw std::runtime_error("the system's random generator failed");
    return out;
}

std::string Hex(std::string_view bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char c : bytes) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out;
}

std::string Sha256(std::string_view data) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(data.data()), data.size(), digest);
    return std::string(reinterpret_cast<char*>(digest), sizeof digest);
}

std::string HmacSha256(std::string_view key, std::string_view data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
         reinterpret_cast<const unsigned char*>(data.data()), data.size(), digest, &length);
    return std::string(reinterpret_cast<char*>(digest), length);
}

namespace {
const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
int Sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '-') return 62;
    if (c == '_') return 63;
    return -1;
}
}  // namespace

std::string Base64Url(std::string_view bytes) {
    std::string out;
    size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap round for inputs shorter than two bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v =
            (unsigned char)bytes[i] << 16 | (unsigned char)bytes[i + 1] << 8 | (unsigned char)bytes[i + 2];
        out += {kAlphabet[v >> 18], kAlphabet[(v >> 12) & 63], kAlphabet[(v >> 6) & 63], kAlphabet[v & 63]};
    }
    if (bytes.size() - i == 1) {
        // One left-over byte gives two characters: 'A' is 65, its top six bits are 16 and its low
        // two bits, moved up, are 16 again, so the text is "QQ".
        const unsigned v = (unsigned char)bytes[i] << 16;
        out += {kAlphabet[v >> 18], kAlphabet[(v >> 12) & 63]};
    } else if (bytes.size() - i == 2) {
        const unsigned v = (unsigned char)bytes[i] << 16 | (unsigned char)bytes[i + 1] << 8;
        out += {kAlphabet[v >> 18], kAlphabet[(v >> 12) & 63], kAlphabet[(v >> 6) & 63]};
    }
    return out;
}

bool FromBase64Url(std::string_view text, std::string& out) {
    out.clear();
    // A single left-over character carries six bits, too few for a byte.
    if (text.size() % 4 == 1) return false;
    unsigned buffer = 0;
    int bits = 0;
    for (char c : text) {
        const int s = Sextet(c);
        if (s < 0) return false;
        buffer = (buffer << 6) | static_cast<unsigned>(s);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            // "QQ" makes 1040 in twelve bits; shifting out the four spare ones gives 65, 'A'. The
            // mask drops older bits still in buffer.
            out.push_back(static_cast<char>((buffer >> bits) & 0xff));
        }
    }
    return true;
}

bool ConstantTimeEqual(std::string_view a, std::string_view b) {
    // CRYPTO_memcmp reads the same count from both sides, so unequal sizes must be ruled out
    // first.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace vd::server::crypto
