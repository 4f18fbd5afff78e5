/*
 * Signs short-lived sign-in tokens with an HMAC and turns a valid one back into its subject.
 * Issuing signs the prefix together with the encoded payload; verifying recomputes that signature
 * over the same characters and reads the JSON only once it matches. Both sides must hold the same
 * secret.
 */
#include "server/SocialToken.h"

#include <nlohmann/json.hpp>

#include "server/Crypto.h"

namespace vd::server {

namespace {
constexpr const char* kPrefix = "vst1.";
}

std::optional<std::string> SignedSocialTokenVerifier::Verify(const std::string& token, int64_t nowMs) const {
    if (token.size() > 2048 || token.rfind(kPrefix, 0) != 0) return std::nullopt;
    // The prefix takes five characters and ends in a dot itself, so the search for the separator
    // starts after it.
    const size_t dot = token.find('.', 5);
    if (dot == std::string::npos) return std::nullopt;
    const std::string signedPart = token.substr(0, dot);
    std::string signature;
    if (!crypto::FromBase64Url(token.substr(dot + 1), signature)) return std::nullopt;
    if (!crypto::ConstantTimeEqual(signature, crypto::HmacSha256(secret_, signedPart))) return std::nullopt;
    std::string payload;
    if (!crypto::FromBase64Url(token.substr(5, dot - 5), payload)) return std::nullopt;
    try {
        const nlohmann::json j = nlohmann::json::parse(payload);
        const std::string sub = j.at("sub").get<std::string>();
        const int64_t exp = j.at("exp").get<int64_t>();
        // A token whose expiry equals the current time is already refused.
        if (sub.empty() || sub.size() > 128 || exp * 1000 <= nowMs) return std::nullopt;
        return sub;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

std::string IssueSocialToken(const std::string& secret, const std::string& subject, int64_t nowMs,
                             int64_t lifetimeSeconds) {
    const nlohmann::json payload = {
        {"sub", subject}, {"iat", nowMs / 1000}, {"exp", nowMs / 1000 + lifetimeSeconds}};
    const std::string signedPart = kPrefix + crypto::Base64Url(payload.dump());
    return signedPart + "." + crypto::Base64Url(crypto::HmacSha256(secret, signedPart));
}

}  // namespace vd::server
