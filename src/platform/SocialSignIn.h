// The social sign-in of the backup flow: a local stand-in for the social
// network's SDK. SignIn() plays the SDK's sign-in (on a later frame, as a
// dialog would answer) and hands over an access token for the back-end's
// social log-in. The token names the social account and is signed with the
// secret that the back-end's default verifier checks, so the flow is real end
// to end on one machine.
//
// Token form (the back-end's verifier checks exactly this):
//   "vst1." + base64url(JSON {"sub","exp","iat"}) + "." + base64url(HMAC-SHA256(secret, "vst1." + payload))
// with base64url without padding.
//
// The social account is the same for every data directory of one user of this
// machine (a digest of the user's login name), as a player's social account is
// the same on every device; testers can name another with SetUser. The secret
// comes from the online settings (or is set by the embedded back-end) and is
// never written to the log.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/Result.h"

namespace vd {

class SocialSignIn {
public:
    using Done = std::function<void(const Result<std::string>& token)>;

    // Signs in and calls `done` with a token, or with the reason there is none.
    static void SignIn(Done done);
    // The social account signed in as.
    static std::string User();
    static void SetUser(const std::string& user);
    // The signing secret ("" unless set or given in the online settings).
    static void SetSecret(const std::string& secret);
    static bool HasSecret();
    // A token for `user` issued at `issuedAt` (Unix seconds), valid for `lifetimeSeconds`.
    static std::string IssueToken(const std::string& user, const std::string& secret, int64_t issuedAt,
                                  int64_t lifetimeSeconds = 3600);
    // Forgets the user and secret set by hand (tests).
    static void Reset();
};

}  // namespace vd
