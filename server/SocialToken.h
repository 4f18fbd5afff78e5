// Social sign-in tokens and the verifier the server checks them with.
//
// The default verifier accepts tokens that the server's simulated social
// network (SocialProvider) has signed with its key ("social_provider_key" in the
// config, or the generated file social-provider.key in the server's data
// directory), which no game client holds:
//
//   token   = "vst1." + payload + "." + signature
//   payload = base64url(JSON {"sub": "<user id at the sign-in service>",
//                             "exp": <expiry, Unix seconds>, "iat": <issued, Unix seconds>})
//   signature = base64url(HMAC-SHA256(secret, "vst1." + payload))
//
// base64url is RFC 4648 section 5 without "=" padding. "sub" is 1 to 128 bytes;
// the same "sub" always reaches the same account. A token is refused when its
// signature does not match, it has expired, or it is not in this form.
// SocialTokenVerifier is the seam for other verifiers (a real social network's
// token check would be one more implementation).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vd::server {

class SocialTokenVerifier {
public:
    virtual ~SocialTokenVerifier() = default;
    // The account subject of a valid token, or nothing.
    virtual std::optional<std::string> Verify(const std::string& token, int64_t nowMs) const = 0;
};

class SignedSocialTokenVerifier : public SocialTokenVerifier {
public:
    explicit SignedSocialTokenVerifier(std::string secret) : secret_(std::move(secret)) {}
    std::optional<std::string> Verify(const std::string& token, int64_t nowMs) const override;

private:
    std::string secret_;
};

// Issues a token of the form above (used by the social provider and by tests).
std::string IssueSocialToken(const std::string& secret, const std::string& subject, int64_t nowMs,
                             int64_t lifetimeSeconds = 3600);

}  // namespace vd::server
