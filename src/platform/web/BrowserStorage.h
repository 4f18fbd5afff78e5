// The player's data folder in the browser: an IndexedDB-backed file system,
// read back from the browser's storage before main() runs (cmake/web/pre.js).
// Attach() makes every transaction the preference store commits start a write of
// the folder to IndexedDB at once, so a reload or a closed tab right after a win
// keeps the level and its coins. When the browser refuses its storage (private
// mode, no room, IndexedDB switched off) the folder lives in memory only: the
// game plays on without saving, and the player is told so on screen.
#pragma once

#include <string>

namespace vd::web {

class BrowserStorage {
public:
    // Connects the preference store's commits to the browser's storage. Returns why the
    // browser refused its storage ("" when it keeps it); a refusal is shown to the player.
    static std::string Attach();
    // Writes the data folder to the browser's storage (a write asked for while one runs
    // follows it).
    static void Flush();
    // Why the browser refused its storage, now ("" while it keeps it).
    static std::string RefusedReason();
};

}  // namespace vd::web
