// Pictures already rasterised, kept on disk between runs so that the first screen
// of the next start is read back instead of drawn again. A picture is stored under
// the hash of its art file's content and the size it was drawn at, so a changed
// file or another size is simply a different entry. Each entry carries its own
// size and a checksum of its pixels: a damaged, cut-short or foreign file is
// ignored (and replaced when the picture is next stored), never shown.
#pragma once

#include <SDL.h>

#include <string>

namespace vd::sdl {

class ArtDiskCache {
public:
    // Entries live in `dir` (created when the first one is stored); an empty dir keeps nothing.
    explicit ArtDiskCache(std::string dir) : dir_(std::move(dir)) {}

    bool enabled() const { return !dir_.empty(); }
    // The entry for the art file at `path` drawn at (width, height) in this way (`exact`);
    // empty when the art file cannot be read.
    std::string KeyFor(const std::string& path, int width, int height, bool exact) const;
    // The stored picture for `key` as a new surface, or nullptr when there is none or it is damaged.
    SDL_Surface* Load(const std::string& key) const;
    // Stores the picture under `key`, whole or not at all (written aside, then moved in place).
    void Store(const std::string& key, SDL_Surface* picture) const;

private:
    std::string dir_;
};

}  // namespace vd::sdl
