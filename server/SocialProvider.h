// The simulated social network: a party of its own beside the game's back-end,
// reached under its own path prefix (POST /Social/SignUp, POST /Social/SignIn),
// holding the only key that signs social sign-in tokens. A game signs up once
// and keeps what it gets (a social identity and its credential) on the device;
// later it signs in with them and hands the access token it gets to the
// back-end's LoginWithFacebook, which checks the token with the same key. No
// game client ever holds the key, so no client can make a token for another
// identity, and identities are 128 random bits, unrelated to any name.
//
//   SignUp  {}                                  -> {"SocialId":"<32 hex>","Credential":"<base64url>"}
//   SignIn  {"SocialId":...,"Credential":...}   -> {"AccessToken":"vst1...."}  (valid for an hour)
//
// The provider keeps nothing per identity: a credential is the key's HMAC of
// its identity, so any server process holding the key can check it.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace vd::server {

class SocialProvider {
public:
    explicit SocialProvider(std::string key) : key_(std::move(key)) {}

    // A new identity with its credential.
    nlohmann::json SignUp() const;
    // An access token for the identity of `in`; throws ApiError when the identity or its
    // credential is not one this provider gave out.
    nlohmann::json SignIn(const nlohmann::json& in, int64_t nowMs) const;
    // The credential of `socialId` (tests, and the migration of old identities).
    std::string CredentialOf(const std::string& socialId) const;
    // Whether `text` has the form of an identity this provider gives out.
    static bool IsSocialId(const std::string& text);

private:
    std::string key_;
};

}  // namespace vd::server
