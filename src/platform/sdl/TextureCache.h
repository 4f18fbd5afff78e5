// Loads the game's art (assets/art/<name>.svg or .png) into textures of one
// SDL renderer and keeps them. SVG art is rasterised at the size it is shown
// at, and again larger when it is later shown bigger, so it stays sharp at any
// window size; PNG art is loaded once. A name without art is reported once in
// the log and then drawn as nothing. Rasterised pictures are let go again when
// no frame has drawn them for a while, and sooner, least recently drawn first,
// whenever they take more memory than the cache's budget; a picture of the
// frame just drawn is always kept. A picture shown at one size for a while (a
// room, a tower, a button) gets a texture of exactly that size, so that drawing
// it is a plain copy rather than the smoothed stretch of every pixel that a
// software renderer otherwise spends most of a frame on. A picture whose shown
// size keeps changing and coming back (a breathing figure) or that is shown at
// several sizes at once gets a texture of exactly each size it returns to, a
// few at a time, so that it too is copied rather than stretched.
#pragma once

#include <SDL.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Math.h"
#include "platform/sdl/ArtDiskCache.h"

namespace vd::sdl {

class TextureCache {
public:
    struct Art {
        SDL_Texture* texture = nullptr;
        int pixelWidth = 0, pixelHeight = 0;  // size of the texture
        int requestedWidth = 0;               // the width it was last rasterised for
        uint64_t lastUsed = 0;                // the frame it was last drawn in
        int shownWidth = 0, shownHeight = 0;  // the size (pixels) it was last shown at ...
        int steadyFrames = 0;                 // ... in this many drawn frames in a row
        bool exact = false;                   // its texture was made for exactly that size
        bool nearest = false;                 // its texture is scaled by the nearest pixel
        Vec2 size;                            // the art's own size in art pixels (its viewBox)
        bool facesLeft = false;               // the figure looks to the left (data-facing="left")
        std::string death;                    // how the figure dies (data-death="fall", "roll"...); empty: falls
        bool svg = false;
        bool opaque = false;  // every pixel is fully opaque: drawn without blending
        bool missing = false;
        std::string path;
        // The texture to draw for the size the last Get asked for, and whether it is opaque:
        // the main texture, or one made for exactly that size.
        SDL_Texture* shown = nullptr;
        bool shownOpaque = false;
        // Textures of exactly the sizes the picture keeps returning to.
        struct Sized {
            SDL_Texture* texture = nullptr;
            int width = 0, height = 0;
            bool opaque = false;
            uint64_t lastUsed = 0;
        };
        std::vector<Sized> sized;
        // Sizes it was lately shown at without a texture of its own: in how many drawn frames,
        // in how many separate runs of frames, and in which frame last.
        struct Seen {
            int width = 0, height = 0;
            int frames = 0, runs = 0;
            uint64_t lastFrame = 0;
        };
        std::vector<Seen> seen;
    };

    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The art's description without rasterising it; nullptr when there is no such art
    // (reported in the log once, unless `quiet`: for optional variants of a picture).
    const Art* Find(const std::string& name, bool quiet = false);
    // The art with a texture of at least about (w, h) pixels; nullptr when there is no such art.
    const Art* Get(const std::string& name, float screenWidth, float screenHeight);
    bool Exists(const std::string& name) { return Find(name, true) != nullptr; }
    int TextureCount() const;
    // The memory the rasterised pictures take now, in bytes (four per pixel).
    size_t Bytes() const { return bytes_; }
    // The most memory the rasterised pictures may keep between frames.
    void SetBudget(size_t bytes) { budget_ = bytes; }
    size_t budget() const { return budget_; }
    // The largest side of a texture; pictures shown larger are stretched from this size.
    // The window sets it from its view (a picture larger than the view is never wholly seen).
    void SetMaxSide(int pixels);
    // Stretching costs nothing (a graphics processor draws): a picture keeps the texture it
    // was rasterised into, with no textures of exactly the sizes it is shown at, and of the
    // pictures shown larger than their textures one a frame is rasterised again.
    void SetStretchFree(bool free) { stretchFree_ = free; }
    bool stretchFree() const { return stretchFree_; }
    int maxSide() const { return maxSide_; }
    void Clear();
    // Keeps the pictures of the first frame drawn in `dir` between runs, and reads them back
    // from there on the next start instead of drawing them again.
    void SetDiskCache(const std::string& dir) { disk_ = ArtDiskCache(dir); }
    // Ends a drawn frame: textures not drawn for `frames` frames (a hidden background, the
    // art of a finished level) are let go, and then, while the rest passes the budget, those
    // drawn longest ago, but none this frame drew; they are rasterised again when next shown.
    void EndFrame(uint64_t frames = 600);

private:
    Art* Lookup(const std::string& name, bool quiet = false);
    // Rasterises the art to fit (width, height); with `exact`, stretched once to exactly that size.
    bool Rasterise(Art& art, int width, int height, bool exact = false);
    // Draws the art into a new texture of (about, or with `exact` exactly) width x height;
    // nullptr when it cannot be drawn (reported in the log).
    SDL_Texture* Draw(const Art& art, int width, int height, bool exact, int& pixelWidth, int& pixelHeight,
                      bool& opaque);
    // The texture of exactly (w, h) for a picture shown at a size its main texture is not,
    // made once the size has come back or held; nullptr while it has none (it is stretched).
    const Art::Sized* SizedTexture(Art& art, int w, int h);
    void Release(Art& art);
    void ReleaseSized(Art::Sized& sized);

    SDL_Renderer* renderer_;
    int maxSide_ = 2048;
    uint64_t frame_ = 0;
    size_t bytes_ = 0;  // of the rasterised (SVG) pictures
    bool stretchFree_ = false;
    int grownThisFrame_ = 0;     // pictures already drawn that grew this frame
    size_t budget_ = 48u << 20;  // a level's art at a full-HD window fits well inside
    int sizedThisFrame_ = 0;     // sized textures made in the frame being drawn
    ArtDiskCache disk_{""};
    std::unordered_map<std::string, Art> arts_;
};

}  // namespace vd::sdl
