#include "server/SocialProvider.h"

#include "server/ApiError.h"
#include "server/Crypto.h"
#include "server/SocialToken.h"

namespace vd::server {

namespace {
// The credential is keyed apart from the tokens, so that neither can stand for the other.
constexpr const char* kCredentialDomain = "valdrune-social-credential:";

std::string Text(const nlohmann::json& in, const char* name, size_t maxBytes) {
    const auto f = in.find(name);
    if (f == in.end() || !f->is_string() || f->get<std::string>().empty())
        throw ApiError(ApiErrorKind::InvalidParams, std::string(name) + " is required (a text)", name);
    if (f->get<std::string>().size() > maxBytes)
        throw ApiError(ApiErrorKind::InvalidParams, std::string(name) + " is too long", name);
    return f->get<std::string>();
}
}  // namespace

bool SocialProvider::IsSocialId(const std::string& text) {
    if (text.size() != 32) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string SocialProvider::CredentialOf(const std::string& socialId) const {
    return crypto::Base64Url(crypto::HmacSha256(key_, kCredentialDomain + socialId));
}

nlohmann::json SocialProvider::SignUp() const {
    const std::string id = crypto::Hex(crypto::RandomBytes(16));
    return {{"SocialId", id}, {"Credential", CredentialOf(id)}};
}

nlohmann::json SocialProvider::SignIn(const nlohmann::json& in, int64_t nowMs) const {
    const std::string id = Text(in, "SocialId", 64);
    const std::string credential = Text(in, "Credential", 256);
    if (!IsSocialId(id) || !crypto::ConstantTimeEqual(credential, CredentialOf(id)))
        throw ApiError(ApiErrorKind::NotAuthenticated, "the social identity or its credential is not valid");
    return {{"AccessToken", IssueSocialToken(key_, id, nowMs)}};
}

}  // namespace vd::server
