// The back-end service run inside the game process: the same service code as
// valdrune-server, on a loopback port, with its SQLite file in the player's
// data directory, so one machine has working leaderboards and backup with no
// server to start. The game talks to it over HTTP like to any other server.
//
//   vd::server::EmbeddedServer backend({.sqlitePath = dataDir + "/backend.db",
//                                       .dataDir = dataDir});
//   if (vd::Status started = backend.Start(); !started) { ...log started.error(), run offline... }
//   std::string url = backend.BaseUrl();          // "http://127.0.0.1:<port>"
//   std::string token = backend.IssueSocialToken("local-user-1");  // for LoginWithFacebook (tests)
//   backend.Stop();                               // also done by the destructor
//
// Tokens for LoginWithFacebook follow the format documented in SocialToken.h,
// signed with the key of the server's simulated social network (SocialProvider.h),
// which the game signs up and in with over HTTP like any other client.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/Result.h"

namespace vd::server {

struct EmbeddedServerOptions {
    std::string host = "127.0.0.1";
    int port = 0;            // 0: a free port chosen by the system
    std::string sqlitePath;  // the store file (created when absent)
    std::string dataDir;     // where the social provider's key is kept (generated on first run)
    std::string titleId;     // empty: the server's default title id
    std::string configPath;  // an optional server.json; empty: the defaults
    // Server time in Unix milliseconds (event windows, session expiry); the system clock when empty.
    std::function<int64_t()> clockMs;
    // Receives the request log lines; none when empty.
    std::function<void(const std::string&)> logLine;
};

class EmbeddedServer {
public:
    explicit EmbeddedServer(EmbeddedServerOptions options);
    ~EmbeddedServer();
    EmbeddedServer(const EmbeddedServer&) = delete;
    EmbeddedServer& operator=(const EmbeddedServer&) = delete;

    // Opens the store and starts listening, or says why that failed. A damaged store file is
    // moved aside (renamed with ".damaged-" and the time) and a new one started; ResetNotice says so.
    vd::Status Start();
    // What the last Start had to reset ("" when nothing).
    const std::string& ResetNotice() const;
    bool Running() const;
    int Port() const;
    std::string BaseUrl() const;
    std::string TitleId() const;
    // Moves the account linked to the social identity `from` over to `to`, unless `to` already
    // has one; false when nothing was moved. For the one-time move of a player's old identity
    // on this machine (the embedded store belongs to this machine's user alone).
    bool MoveSocialIdentity(const std::string& from, const std::string& to);
    // The social identity the game signed in with before the social network gave out identities
    // of its own: "sim-" and 24 hex digits of a digest of this machine's login name.
    static std::string LegacySocialIdentity();
    // Moves the account of that old identity over to `identity`, once (MoveSocialIdentity).
    bool AdoptLegacySocialIdentity(const std::string& identity) {
        return MoveSocialIdentity(LegacySocialIdentity(), identity);
    }
    // A token that this server's LoginWithFacebook accepts for `subject`.
    std::string IssueSocialToken(const std::string& subject, int64_t lifetimeSeconds = 3600) const;
    void Stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace vd::server
