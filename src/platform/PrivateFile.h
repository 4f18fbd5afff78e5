// Files that hold a secret (a key, a credential) and must be whole or absent:
// Write puts the text in a temporary file beside the target, created readable
// by its owner only (0600), written, flushed to the disk and checked at every
// step, then renames it over the target and flushes the folder. A crash or a
// full disk leaves the old file or the whole new one, never a part of one.
#pragma once

#include <string>

#include "platform/Result.h"

namespace vd {

class PrivateFile {
public:
    // Writes `text` to `path` as above (its folder is created when missing); the error names the
    // file and the system's reason.
    static Status Write(const std::string& path, const std::string& text);
};

}  // namespace vd
