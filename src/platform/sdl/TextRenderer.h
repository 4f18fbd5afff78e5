// Renders text labels into textures with SDL_ttf: DejaVu Sans (regular or
// bold) for letters and numbers, Noto Color Emoji for emoji (a character
// neither holds, such as a player's emoji past the browser's cut-down emoji
// font, is shown as a white square), several lines
// split at '\n', an optional outline in its own colour. Sizes are rendered on a
// ladder of steps about 8% apart (a zooming camera does not open a font and
// render every label again on every frame); the caller scales the result to
// the exact size. Rendered strings are kept while they are drawn and dropped
// when unused for a few seconds.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

#include "platform/Math.h"
#include "platform/Text.h"

namespace vd::sdl {

class TextRenderer {
public:
    struct Rendered {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        int pixelSize = 0;  // the size it was rendered at (a step of the ladder)
        uint64_t lastUsed = 0;
    };

    explicit TextRenderer(SDL_Renderer* renderer);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // False when the fonts could not be opened (text is then not drawn).
    bool ok() const { return regular_ != nullptr; }
    // The string rendered at about `pixelSize` (the em height in pixels): at the ladder step
    // at or above it, with the outline scaled alike; nullptr for empty text.
    const Rendered* Get(const std::string& text, int pixelSize, bool bold, Color color, int outlinePixels,
                        Color outlineColor, TextAlign align);
    // Drops textures not used during the last `frames` calls of EndFrame.
    void EndFrame(uint64_t frames = 300);
    size_t CachedCount() const { return cache_.size(); }
    size_t FontCount() const { return fonts_.size(); }
    // The ladder step used for a requested size.
    static int StepFor(int pixelSize);

private:
    TTF_Font* Font(int pixelSize, bool bold, int outline);
    SDL_Surface* RenderLine(const std::string& line, int pixelSize, bool bold, SDL_Color color, int outline);
    SDL_Surface* RenderEmoji(uint32_t codepoint, int pixelSize);

    SDL_Renderer* renderer_;
    TTF_Font* regular_ = nullptr;  // probe font for glyph coverage
    TTF_Font* emoji_ = nullptr;
    std::map<std::tuple<int, bool, int>, TTF_Font*> fonts_;
    std::unordered_map<std::string, Rendered> cache_;
    uint64_t frame_ = 0;
};

}  // namespace vd::sdl
