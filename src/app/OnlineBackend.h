// Which back-end the game talks to, chosen when it starts: by default the
// back-end service started inside the game on a loopback port (its store kept
// in the user's data directory, so every data directory of this user on this
// machine reaches the same accounts and backups, as devices reach one cloud);
// a shared server given by --backend URL or the "backend" online setting; or
// none with --offline. It points the game's back-end service at the address;
// the simulated social network is reached at the same address (or its own).
// On the embedded back-end, a player's backup made under the old identity
// (made from the machine's login name) moves once to the first new social
// identity signed up on this machine.
#pragma once

#include <memory>
#include <string>

#include "platform/Result.h"

class OnlineBackend {
public:
    OnlineBackend();
    ~OnlineBackend();
    // Starts (or connects to) the back-end of the settings. On a failure the game runs offline
    // and the error says why.
    vd::Status Start();
    // Starts an embedded back-end on `storePath` whatever the settings say (the online check, tests).
    vd::Status StartEmbedded(const std::string& storePath);
    void Stop();
    // The address in use ("" offline) and what it is ("embedded", "offline" or "shared").
    std::string BaseUrl() const;
    std::string Kind() const { return kind_; }
    // The store of the embedded back-end: the "embedded_store" setting, else backend.db in the user's data directory.
    static std::string EmbeddedStorePath();
    // What the player is to be told after the start: the embedded store was damaged and online
    // starts afresh ("" when there is nothing to tell).
    const std::string& ResetNotice() const { return resetNotice_; }

private:
    struct Embedded;
    std::unique_ptr<Embedded> embedded_;
    std::string kind_ = "offline";
    std::string resetNotice_;
};
