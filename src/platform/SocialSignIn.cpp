#include "platform/SocialSignIn.h"

#include <unistd.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "platform/Digest.h"
#include "platform/GameHost.h"
#include "platform/OnlineSettings.h"
#include "platform/Tweens.h"

namespace vd {
namespace {

struct State {
    std::string user;
    std::string secret;
};
State& S() {
    static State s;
    return s;
}

std::string Base64Url(const std::string& in) {
    static const char* table = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string out;
    size_t i = 0;
    for (; i + 2 < in.size(); i += 3) {
        const unsigned v = (static_cast<unsigned char>(in[i]) << 16) | (static_cast<unsigned char>(in[i + 1]) << 8) |
                           static_cast<unsigned char>(in[i + 2]);
        for (int s = 18; s >= 0; s -= 6) out += table[(v >> s) & 63];
    }
    if (i + 1 == in.size()) {
        const unsigned v = static_cast<unsigned char>(in[i]) << 16;
        out += table[(v >> 18) & 63];
        out += table[(v >> 12) & 63];
    } else if (i + 2 == in.size()) {
        const unsigned v = (static_cast<unsigned char>(in[i]) << 16) | (static_cast<unsigned char>(in[i + 1]) << 8);
        out += table[(v >> 18) & 63];
        out += table[(v >> 12) & 63];
        out += table[(v >> 6) & 63];
    }
    return out;
}

std::string LoginName() {
    if (const char* u = std::getenv("USER"); u && *u) return u;
    if (const char* l = getlogin(); l && *l) return l;
    return "player";
}

}  // namespace

std::string SocialSignIn::User() {
    if (!S().user.empty()) return S().user;
    return "sim-" + Digest::Hex(Digest::Sha256("valdrune-social:" + LoginName())).substr(0, 24);
}

void SocialSignIn::SetUser(const std::string& user) { S().user = user; }
void SocialSignIn::SetSecret(const std::string& secret) { S().secret = secret; }
bool SocialSignIn::HasSecret() { return !S().secret.empty() || !OnlineSettings::SocialSecret().empty(); }
void SocialSignIn::Reset() { S() = State{}; }

std::string SocialSignIn::IssueToken(const std::string& user, const std::string& secret, int64_t issuedAt,
                                     int64_t lifetimeSeconds) {
    const std::string payload =
        Base64Url(nlohmann::json{{"sub", user}, {"iat", issuedAt}, {"exp", issuedAt + lifetimeSeconds}}.dump());
    const std::string signedPart = "vst1." + payload;
    return signedPart + "." + Base64Url(Digest::HmacSha256(secret, signedPart));
}

void SocialSignIn::SignIn(Done done) {
    const std::string secret = !S().secret.empty() ? S().secret : OnlineSettings::SocialSecret();
    Result<std::string> token = Fail("no social sign-in secret is set (the online setting social_secret)");
    if (!secret.empty()) {
        const auto now =
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                .count();
        token = IssueToken(User(), secret, now);
    }
    if (!GameHost::HasCurrent()) return done(token);
    Tweens::DelayedCall(
        0, [done, token] { done(token); }, true);
}

}  // namespace vd
