// The few cryptographic helpers the server needs, over OpenSSL: random bytes
// for session tickets and secrets, SHA-256 for storing tickets hashed and for
// the account hash in the logs, HMAC-SHA256 for social sign-in tokens, and the
// hex and base64url texts they travel in.
#pragma once

#include <string>
#include <string_view>

namespace vd::server::crypto {

// `count` bytes from the system's secure generator; throws when it fails.
std::string RandomBytes(size_t count);
std::string Hex(std::string_view bytes);
std::string Sha256(std::string_view data);
std::string HmacSha256(std::string_view key, std::string_view data);
std::string Base64Url(std::string_view bytes);
// False when `text` is not base64url (no padding).
bool FromBase64Url(std::string_view text, std::string& out);
// Compares in time independent of where the texts first differ.
bool ConstantTimeEqual(std::string_view a, std::string_view b);

}  // namespace vd::server::crypto
