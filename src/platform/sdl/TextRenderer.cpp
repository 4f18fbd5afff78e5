#include "platform/sdl/TextRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Log.h"

namespace vd::sdl {
namespace {
const char* const kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
const char* const kEmoji = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
constexpr int kEmojiNativeSize = 109;        // the bitmap size the colour emoji font holds
const char* const kMissingGlyph = "\u25A1";  // WHITE SQUARE, which DejaVu holds

// Decodes one UTF-8 code point at `i` and advances it; invalid bytes read as U+FFFD.
uint32_t NextCodepoint(const std::string& s, size_t& i) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte tells how many bytes follow: 0xE2 shifted right by 4 is 0xE, so two more
    // belong to it. A stray continuation byte gives -1.
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    // A sequence cut off by the end of the string counts as invalid, so the loop below cannot read
    // past it.
    if (extra < 0 || i + extra >= s.size() + (extra == 0 ? 1 : 0)) {
        ++i;
        return 0xFFFD;
    }
    // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
    // following bytes.
    uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        const auto cc = static_cast<unsigned char>(s[i + k]);
        if ((cc & 0xC0) != 0x80) {
            // Only the lead byte is skipped, so the byte that broke the sequence is decoded afresh
            // by the next call.
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += extra + 1;
    return cp;
}

// The emoji variation selector, the zero-width joiner and the skin tones. RenderLine drops them,
// so a joined emoji sequence comes out as its separate members.
bool IsEmojiModifier(uint32_t cp) { return cp == 0xFE0F || cp == 0x200D || (cp >= 0x1F3FB && cp <= 0x1F3FF); }

SDL_Color ToSdl(Color c) {
    auto ch = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

// Returns a fully transparent surface that the caller must free. Sides are raised to at least 1,
// so an empty label still gets a surface.
SDL_Surface* NewSurface(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(w, 1), std::max(h, 1), 32, SDL_PIXELFORMAT_RGBA32);
    if (s) {
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
    }
    return s;
}
}  // namespace

// A failed start or a missing regular font leaves regular_ null, which makes ok() false and Get
// return nullptr. A missing emoji font only costs the emoji.
TextRenderer::TextRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Warn(std::string("text: cannot start SDL_ttf: ") + TTF_GetError());
        return;
    }
    regular_ = TTF_OpenFont(kRegular, 24);
    if (!regular_) Log::Warn(std::string("text: cannot open ") + kRegular + ": " + TTF_GetError());
    emoji_ = TTF_OpenFont(kEmoji, kEmojiNativeSize);
    if (!emoji_) Log::Warn(std::string("text: no colour emoji font (") + kEmoji + "); emoji are left out");
}

TextRenderer::~TextRenderer() {
    // The renderer must still exist here, since destroying an SDL renderer frees its textures too.
    for (auto& [key, r] : cache_) SDL_DestroyTexture(r.texture);
    for (auto& [key, f] : fonts_) TTF_CloseFont(f);
    if (regular_) TTF_CloseFont(regular_);
    if (emoji_) TTF_CloseFont(emoji_);
}

TTF_Font* TextRenderer::Font(int pixelSize, bool bold, int outline) {
    const auto key = std::make_tuple(pixelSize, bold, outline);
    // A font that failed to open is stored as null as well, so it is not tried again on every
    // call.
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    // SDL_ttf sizes are points at 72 dpi, which are pixels.
    TTF_Font* f = TTF_OpenFont(bold ? kBold : kRegular, pixelSize);
    // The outline is a setting of the font object itself, which is why it is part of the key: each
    // outline width needs its own open font.
    if (f && outline > 0) TTF_SetFontOutline(f, outline);
    if (f) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    return fonts_[key] = f;
}

SDL_Surface* TextRenderer::RenderEmoji(uint32_t cp, int pixelSize) {
    if (!emoji_) return nullptr;
    SDL_Surface* big = TTF_RenderGlyph32_Blended(emoji_, cp, SDL_Color{255, 255, 255, 255});
    if (!big) return nullptr;
    // The bitmap is scaled to 1.15 times the text size, keeping its proportions: a 136 by 128
    // glyph at size 20 becomes 24 by 23.
    const int side = std::max(1, static_cast<int>(std::lround(pixelSize * 1.15)));
    const int w = std::max(1, big->w * side / std::max(1, big->h));
    SDL_Surface* out = NewSurface(w, side);
    // Without blending, the scaled copy takes over the glyph's alpha as it is instead of mixing it
    // with the empty target.
    SDL_SetSurfaceBlendMode(big, SDL_BLENDMODE_NONE);
    SDL_Rect dst{0, 0, w, side};
    SDL_BlitScaled(big, nullptr, out, &dst);
    SDL_FreeSurface(big);
    return out;
}

SDL_Surface* TextRenderer::RenderLine(const std::string& line, int pixelSize, bool bold, SDL_Color color, int outline) {
    TTF_Font* font = Font(pixelSize, bold, outline);
    if (!font) return nullptr;
    // Split into runs of plain text and single emoji; the emoji font fills in what DejaVu lacks.
    std::vector<SDL_Surface*> parts;
    std::string run;
    auto flush = [&] {
        if (run.empty()) return;
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, run.c_str(), color)) parts.push_back(s);
        run.clear();
    };
    for (size_t i = 0; i < line.size();) {
        const size_t start = i;
        const uint32_t cp = NextCodepoint(line, i);
        if (IsEmojiModifier(cp)) continue;
        const bool plain = cp < 0x2000 || TTF_GlyphIsProvided32(regular_, cp);
        if (plain) {
            run.append(line, start, i - start);
            continue;
        }
        // A character no font here holds (a player's emoji past the browser's cut-down emoji
        // font, a script DejaVu lacks) is shown as a box, so that a name keeps its length and
        // shows something was typed there, rather than being left out.
        if (!emoji_ || !TTF_GlyphIsProvided32(emoji_, cp)) {
            run += kMissingGlyph;
            continue;
        }
        flush();
        // Outline passes leave emoji out: they carry their own colours.
        if (outline == 0)
            if (SDL_Surface* e = RenderEmoji(cp, pixelSize)) parts.push_back(e);
        if (outline > 0) {
            const int side = static_cast<int>(std::lround(pixelSize * 1.15));
            parts.push_back(NewSurface(side + 2 * outline, side));
        }
    }
    flush();
    if (parts.empty()) return nullptr;
    int w = 0, h = 0;
    for (SDL_Surface* p : parts) {
        w += p->w;
        h = std::max(h, p->h);
    }
    SDL_Surface* out = NewSurface(w, h);
    int x = 0;
    for (SDL_Surface* p : parts) {
        SDL_SetSurfaceBlendMode(p, SDL_BLENDMODE_NONE);
        SDL_Rect dst{x, (h - p->h) / 2, p->w, p->h};
        SDL_BlitSurface(p, nullptr, out, &dst);
        x += p->w;
        SDL_FreeSurface(p);
    }
    return out;
}

int TextRenderer::StepFor(int pixelSize) {
    if (pixelSize <= 12) return std::max(pixelSize, 1);
    // 12, 13, 14, 15, 16, 18, 19, 21, ...: each step about 8% above the last.
    const double k = std::ceil(std::log(pixelSize / 12.0) / std::log(1.08) - 1e-9);
    return std::max(pixelSize, static_cast<int>(std::lround(12.0 * std::pow(1.08, k))));
}

// The result belongs to the cache: callers must not destroy its texture, nor keep the pointer
// across EndFrame, which may erase the entry.
const TextRenderer::Rendered* TextRenderer::Get(const std::string& text, int requestedSize, bool bold, Color color,
                                                int requestedOutline, Color outlineColor, TextAlign align) {
    if (!ok() || text.empty() || requestedSize <= 0) return nullptr;
    const int pixelSize = StepFor(std::min(requestedSize, 400));
    // The outline follows the change of size: a request of 800 with outline 16 is capped to 400,
    // rendered at 414 and outlined by 8. A requested outline never shrinks to nothing.
    int outlinePixels =
        requestedOutline > 0
            ? std::max(1,
                       static_cast<int>(std::lround(requestedOutline * static_cast<double>(pixelSize) / requestedSize)))
            : 0;
    outlinePixels = std::clamp(outlinePixels, 0, 40);
    const SDL_Color fill = ToSdl(color), edge = ToSdl(outlineColor);
    // The key holds everything that changes the pixels, so a new parameter that affects the look
    // must be added here. Colours enter as bytes, so tiny differences between floats share one
    // texture.
    std::string key = text;
    key += '\x1f';
    key += std::to_string(pixelSize) + (bold ? "b" : "r") + std::to_string(outlinePixels) + "/" +
           std::to_string(static_cast<int>(align));
    for (SDL_Color c : {fill, edge}) key += "/" + std::to_string((c.r << 24) | (c.g << 16) | (c.b << 8) | c.a);
    if (auto it = cache_.find(key); it != cache_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }

    std::vector<std::string> lines;
    size_t from = 0;
    // Empty lines are kept and take up height: "a", two newlines and "b" make three lines.
    for (size_t nl; (nl = text.find('\n', from)) != std::string::npos; from = nl + 1)
        lines.push_back(text.substr(from, nl - from));
    lines.push_back(text.substr(from));

    // Each line has room for the outline above and below: size 21 with outline 3 gives 25 + 6 = 31
    // pixels.
    const int lineHeight = static_cast<int>(std::lround(pixelSize * 1.2)) + 2 * outlinePixels;
    struct Line {
        SDL_Surface* fill = nullptr;
        SDL_Surface* edge = nullptr;
    };
    std::vector<Line> rendered;
    int width = 1;
    for (const std::string& l : lines) {
        Line r;
        r.fill = RenderLine(l, pixelSize, bold, fill, 0);
        if (outlinePixels > 0) r.edge = RenderLine(l, pixelSize, bold, edge, outlinePixels);
        if (r.fill) width = std::max(width, r.fill->w + 2 * outlinePixels);
        if (r.edge) width = std::max(width, r.edge->w);
        rendered.push_back(r);
    }
    const int height = lineHeight * static_cast<int>(lines.size());
    SDL_Surface* out = NewSurface(width, height);
    for (size_t i = 0; i < rendered.size(); ++i) {
        const int y = static_cast<int>(i) * lineHeight;
        const int contentW = rendered[i].edge   ? rendered[i].edge->w
                             : rendered[i].fill ? rendered[i].fill->w + 2 * outlinePixels
                                                : 0;
        const int x = align == TextAlign::Left    ? 0
                      : align == TextAlign::Right ? width - contentW
                                                  : (width - contentW) / 2;
        // The outline goes down first and the fill over it. The fill is moved right by the outline
        // width, because the outlined glyphs reach that much further on each side.
        if (SDL_Surface* e = rendered[i].edge) {
            SDL_SetSurfaceBlendMode(e, SDL_BLENDMODE_BLEND);
            SDL_Rect dst{x, y + (lineHeight - e->h) / 2, e->w, e->h};
            SDL_BlitSurface(e, nullptr, out, &dst);
            SDL_FreeSurface(e);
        }
        if (SDL_Surface* f = rendered[i].fill) {
            SDL_SetSurfaceBlendMode(f, SDL_BLENDMODE_BLEND);
            SDL_Rect dst{x + outlinePixels, y + (lineHeight - f->h) / 2, f->w, f->h};
            SDL_BlitSurface(f, nullptr, out, &dst);
            SDL_FreeSurface(f);
        }
    }
    Rendered r;
    r.texture = out ? SDL_CreateTextureFromSurface(renderer_, out) : nullptr;
    r.width = width;
    r.height = height;
    r.pixelSize = pixelSize;
    r.lastUsed = frame_;
    if (out) SDL_FreeSurface(out);
    // A failed upload is not cached, so the next call renders the label again.
    if (!r.texture) return nullptr;
    SDL_SetTextureBlendMode(r.texture, SDL_BLENDMODE_BLEND);
    return &(cache_[key] = r);
}

// Sweeps only on each 60th call, so with the default of 300 a texture goes 301 to 360 calls after
// its last use. Fonts stay open until the destructor.
void TextRenderer::EndFrame(uint64_t frames) {
    ++frame_;
    if (frame_ % 60 != 0) return;
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (frame_ - it->second.lastUsed > frames) {
            SDL_DestroyTexture(it->second.texture);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace vd::sdl
