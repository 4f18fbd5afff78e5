// The settings of the game's online side: the title the back-end knows the
// game by ("title_id"), which back-end the game talks to ("backend": "embedded"
// for the service started inside the game on a loopback port, "offline" for
// none, or the address of a shared server), where the embedded back-end keeps
// its store ("embedded_store", a file path), and the simulated social network:
// where the device's social identity is kept ("social_account", a file path)
// and the network's address ("social_provider"; the back-end's by default).
// Values come from the shipped defaults (assets/online.json), then
// "online.json" in the data directory, then the command line (Set). A bad file
// is reported with its path and key and leaves the values as they were. The
// old "social_secret" is ignored with a warning: no game holds a signing
// secret any more.
#pragma once

#include <optional>
#include <string>

#include "platform/Result.h"

namespace vd {

class OnlineSettings {
public:
    static std::string TitleId();
    // "embedded", "offline" or an http:// address.
    static std::string Backend();
    // The file of the device's social identity ("" for the default place).
    static std::string SocialAccount();
    // The simulated social network's address ("" for the back-end's).
    static std::string SocialProvider();
    // A PEM file of certificate authorities trusted for an https:// back-end besides the system's
    // ("ca_file"; "" for the system's only), for a server with a certificate of its own.
    static std::string CaFile();
    // The embedded back-end's SQLite file ("" for the default place).
    static std::string EmbeddedStore();
    // Sets one key as the command line would; the error names the key or the value.
    static Status Set(const std::string& key, const std::string& value);
    // Reads the shipped defaults and the data directory's file (again); the error names the file.
    static Status Load();
    // Forgets every value; the files are read again on next use (tests).
    static void Reset();
};

}  // namespace vd
