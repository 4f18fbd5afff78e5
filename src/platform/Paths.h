// Where the game keeps its files: the player's data directory
// ($XDG_DATA_HOME/valdrune, else ~/.local/share/valdrune; --data-dir overrides)
// and the read-only content folder (assets/, found beside the executable, in the
// source tree, or through VALDRUNE_ASSETS).
#pragma once

#include <string>

#include "platform/Result.h"

namespace vd {

class Paths {
public:
    // The data directory in use (created on first use).
    static std::string DataDir();
    static void SetDataDir(const std::string& dir);
    // Creates the data directory; fails, naming it, when it cannot be made.
    static Status EnsureDataDir();
    // A file inside the data directory.
    static std::string DataFile(const std::string& name);
    // Where the game keeps what it can make again ($XDG_CACHE_HOME/valdrune, else
    // ~/.cache/valdrune; with a data directory set, a "cache" folder inside it).
    static std::string CacheDir();
    // The content folder and a path inside it.
    static std::string AssetsDir();
    static void SetAssetsDir(const std::string& dir);
    static std::string Asset(const std::string& relative);
};

}  // namespace vd
