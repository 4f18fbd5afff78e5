// Content loaded by address, as the game asks for level templates ("Level12").
// An address names a JSON file "<address>.json" in one of the registered
// folders of the content directory, or a text registered in memory (tests and
// tools). Loading completes on a later frame, on the main thread, like a
// download would; a missing address completes with a failure naming it.
#pragma once

#include <functional>
#include <string>

#include "platform/Result.h"

namespace vd {

class Addressables {
public:
    using Done = std::function<void(const Result<std::string>& text)>;
    // Loads the text at `address` and calls `done` on a later frame (at once when no host runs).
    static void LoadTextAsync(const std::string& address, Done done);
    // The same, synchronously.
    static Result<std::string> LoadText(const std::string& address);
    // Makes `address` answer with `text` (overrides files).
    static void RegisterText(const std::string& address, const std::string& text);
    static void Unregister(const std::string& address);
    static void ClearRegistered();
    // A folder of the content directory (such as "levels") searched for addresses.
    static void AddFolder(const std::string& folder);
};

}  // namespace vd
