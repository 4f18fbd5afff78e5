// The social sign-in of the backup flow: the game's side of the simulated
// social network, standing in for a social network's SDK. The network is a
// party of its own (valdrune-server answers for it under /Social/; the
// "social_provider" online setting can name another address): it alone holds
// the key that signs access tokens, and the back-end checks every token it is
// handed with that key.
//
// The first sign-in of a device signs it up: the network gives a social
// identity (128 random bits, nothing to do with any name) and its credential,
// which the game keeps in "social-account.json" in the data directory (or the
// file the "social_account" setting names), readable by the player alone.
// Every sign-in then trades them for an access token for the back-end's social
// log-in. So one backup belongs to one person: two people with the same login
// name on two devices have two identities, and nobody can make a token for
// someone else's. A damaged account file is kept aside (".damaged-<time>"),
// and so is one the network no longer knows (".refused-<time>": its key was
// replaced), and the device signs up afresh. The credential is never written to the log.
#pragma once

#include <functional>
#include <string>

#include "platform/Result.h"

namespace vd {

class SocialSignIn {
public:
    using Done = std::function<void(const Result<std::string>& token)>;
    using SignedUp = std::function<void(const std::string& identity)>;

    // Signs in (signing up first when the device has no identity yet) and calls `done`, on the
    // main thread, with an access token or the reason there is none.
    static void SignIn(Done done);
    // The identity this device signs in as ("" before its first sign-up or when unreadable).
    static std::string Identity();
    // Where the identity is kept: the "social_account" setting, else social-account.json in the
    // data directory (tests set another).
    static std::string AccountFile();
    static void SetAccountFile(const std::string& path);
    // The network's address: set here, else the "social_provider" setting, else the back-end's.
    static std::string ProviderUrl();
    static void SetProviderUrl(const std::string& url);
    // Runs once with the new identity whenever this device has just signed up, before the
    // sign-in goes on (the embedded back-end moves an old identity's account over to it).
    static void SetSignedUp(SignedUp hook);
    // Forgets what was set by hand (tests).
    static void Reset();
};

}  // namespace vd
