#include "platform/sdl/TextureCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <vector>

#include "platform/Log.h"
#include "platform/Paths.h"

namespace vd::sdl {
namespace {
constexpr int kLargestTexture = 4096;

// Reads the art's own size, facing and way of dying from the root <svg> element.
bool ReadSvgHeader(const std::string& path, Vec2& size, bool& facesLeft, std::string& death) {
    std::ifstream in(path);
    if (!in) return false;
    // Only the first 4096 bytes are read, so the opening tag's attributes must lie within them.
    std::string head(4096, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(in.gcount()));
    const size_t open = head.find("<svg");
    if (open == std::string::npos) return false;
    const size_t close = head.find('>', open);
    const std::string tag = head.substr(open, close == std::string::npos ? std::string::npos : close - open);
    std::smatch m;
    // The third and fourth numbers of the viewBox are the width and height; its origin is matched
    // but not used. The width and height attributes count only when there is no such viewBox.
    if (std::regex_search(tag, m,
                          std::regex(R"(viewBox\s*=\s*"\s*([-\d.]+)[\s,]+([-\d.]+)[\s,]+([\d.]+)[\s,]+([\d.]+))"))) {
        size = {std::strtof(m[3].str().c_str(), nullptr), std::strtof(m[4].str().c_str(), nullptr)};
    } else {
        std::smatch w, h;
        if (!std::regex_search(tag, w, std::regex(R"(width\s*=\s*"([\d.]+))")) ||
            !std::regex_search(tag, h, std::regex(R"(height\s*=\s*"([\d.]+))")))
            return false;
        size = {std::strtof(w[1].str().c_str(), nullptr), std::strtof(h[1].str().c_str(), nullptr)};
    }
    facesLeft = tag.find("data-facing=\"left\"") != std::string::npos;
    if (std::regex_search(tag, m, std::regex(R"re(data-death\s*=\s*"([a-z]+)")re"))) death = m[1].str();
    // A zero side is refused because Get divides by both.
    return size.x > 0 && size.y > 0;
}

// Names that are empty, contain ".." or start with a slash get no path in Lookup and end up as
// missing.
bool SafeName(const std::string& name) {
    return !name.empty() && name.find("..") == std::string::npos && name.front() != '/';
}
}  // namespace

TextureCache::~TextureCache() { Clear(); }

// Takes effect when Get next draws a picture; textures already made keep their size.
void TextureCache::SetMaxSide(int pixels) { maxSide_ = std::clamp(pixels, 256, kLargestTexture); }

void TextureCache::Clear() {
    for (auto& [name, art] : arts_) {
        if (art.texture) SDL_DestroyTexture(art.texture);
        for (const Art::Sized& sized : art.sized)
            if (sized.texture) SDL_DestroyTexture(sized.texture);
    }
    arts_.clear();
    bytes_ = 0;
}

void TextureCache::Release(Art& art) {
    if (!art.texture) return;
    SDL_DestroyTexture(art.texture);
    art.texture = nullptr;
    art.requestedWidth = 0;
    art.exact = art.nearest = false;
    if (art.svg) bytes_ -= std::min(bytes_, static_cast<size_t>(art.pixelWidth) * art.pixelHeight * 4);
}

// Entries without a texture, such as missing art or an SVG not drawn yet, are not counted.
int TextureCache::TextureCount() const {
    int n = 0;
    for (const auto& [name, art] : arts_) n += art.texture ? 1 : 0;
    return n;
}

// Misses are remembered too, so a warning appears at most once per name, and a file added later is
// not noticed until Clear. If the first lookup of a missing name was quiet, later ones stay silent
// as well.
TextureCache::Art* TextureCache::Lookup(const std::string& name, bool quiet) {
    if (auto it = arts_.find(name); it != arts_.end()) return it->second.missing ? nullptr : &it->second;
    Art art;
    namespace fs = std::filesystem;
    std::error_code ec;
    const std::string svg = SafeName(name) ? Paths::Asset("art/" + name + ".svg") : std::string();
    const std::string png = SafeName(name) ? Paths::Asset("art/" + name + ".png") : std::string();
    if (!svg.empty() && fs::is_regular_file(svg, ec)) {
        art.svg = true;
        art.path = svg;
        // Only the size, facing and death are read here, so Find can answer questions about an SVG
        // without drawing it.
        if (!ReadSvgHeader(svg, art.size, art.facesLeft, art.death)) {
            Log::Warn("art: '" + svg + "' has no readable size (viewBox or width and height)");
            art.missing = true;
        }
    } else if (!png.empty() && fs::is_regular_file(png, ec)) {
        art.path = png;
        if (SDL_Surface* s = IMG_Load(png.c_str())) {
            art.size = {static_cast<float>(s->w), static_cast<float>(s->h)};
            art.texture = SDL_CreateTextureFromSurface(renderer_, s);
            art.pixelWidth = s->w;
            art.pixelHeight = s->h;
            SDL_FreeSurface(s);
        }
        if (!art.texture) {
            Log::Warn("art: cannot load '" + png + "': " + IMG_GetError());
            art.missing = true;
        }
    } else {
        if (!quiet) Log::Warn("art: no art named '" + name + "' under " + Paths::Asset("art"));
        art.missing = true;
    }
    Art& stored = arts_[name] = std::move(art);
    return stored.missing ? nullptr : &stored;
}

const TextureCache::Art* TextureCache::Find(const std::string& name, bool quiet) { return Lookup(name, quiet); }

SDL_Texture* TextureCache::Draw(const Art& art, int width, int height, bool exact, int& pixelWidth, int& pixelHeight,
                                bool& opaque) {
    // The first frame's pictures come from the disk when an earlier run drew them.
    const std::string key = disk_.enabled() && frame_ == 0 ? disk_.KeyFor(art.path, width, height, exact) : "";
    SDL_Surface* s = key.empty() ? nullptr : disk_.Load(key);
    const bool stored = s != nullptr;
    if (!s) {
        SDL_RWops* rw = SDL_RWFromFile(art.path.c_str(), "rb");
        if (!rw) return nullptr;
        // The rasteriser keeps the art's shape: for an exact size of another shape it draws the
        // art large enough to cover it, and the picture is then stretched to it once.
        const float cover = std::max(width / art.size.x, height / art.size.y);
        const int rw0 = exact ? std::max(1, static_cast<int>(std::ceil(art.size.x * cover))) : width;
        const int rh0 = exact ? std::max(1, static_cast<int>(std::ceil(art.size.y * cover))) : height;
        s = IMG_LoadSizedSVG_RW(rw, rw0, rh0);
        SDL_RWclose(rw);
        if (!s) {
            Log::Warn("art: cannot draw '" + art.path + "': " + IMG_GetError());
            return nullptr;
        }
    }
    if (!stored && exact && (s->w != width || s->h != height)) {
        SDL_Surface* fitted = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, s->format->format);
        if (fitted && SDL_SoftStretchLinear(s, nullptr, fitted, nullptr) == 0) {
            SDL_FreeSurface(s);
            s = fitted;
        } else if (fitted) {
            SDL_FreeSurface(fitted);
        }
    }
    opaque = s->format->Amask != 0 && SDL_LockSurface(s) == 0;
    if (opaque) {
        const Uint32 amask = s->format->Amask;
        for (int y = 0; y < s->h && opaque; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < s->w; ++x)
                if ((row[x] & amask) != amask) {
                    opaque = false;
                    break;
                }
        }
        SDL_UnlockSurface(s);
    }
    if (!stored && !key.empty()) disk_.Store(key, s);
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        pixelWidth = s->w;
        pixelHeight = s->h;
    }
    SDL_FreeSurface(s);
    return t;
}

bool TextureCache::Rasterise(Art& art, int width, int height, bool exact) {
    int pw = 0, ph = 0;
    bool opaque = false;
    SDL_Texture* t = Draw(art, width, height, exact, pw, ph, opaque);
    if (!t) return false;
    Release(art);
    art.opaque = opaque;
    art.texture = t;
    art.pixelWidth = pw;
    art.pixelHeight = ph;
    bytes_ += static_cast<size_t>(pw) * ph * 4;
    return true;
}

const TextureCache::Art::Sized* TextureCache::SizedTexture(Art& art, int w, int h) {
    for (Art::Sized& sized : art.sized)
        if (sized.texture && sized.width == w && sized.height == h) {
            sized.lastUsed = frame_;
            return &sized;
        }
    // A size of its own only for a picture that comes back to it (a breathing figure passes
    // each size on the way up and again on the way down) or that holds it while the main
    // texture serves another size; a size passed once in a tween is stretched instead.
    constexpr int kSeenKept = 48;
    constexpr int kSizedPerArt = 24;
    constexpr int kHeldFrames = 90;           // past the second after which the main texture takes a steady size
    constexpr int kLargestSized = 768 * 768;  // large pictures rarely breathe, and cost most to draw
    auto seen = std::find_if(art.seen.begin(), art.seen.end(),
                             [&](const Art::Seen& s) { return s.width == w && s.height == h; });
    if (seen == art.seen.end()) {
        if (art.seen.size() >= kSeenKept)
            art.seen.erase(std::min_element(art.seen.begin(), art.seen.end(),
                                            [](const auto& a, const auto& b) { return a.lastFrame < b.lastFrame; }));
        art.seen.push_back({w, h, 0, 0, 0});
        seen = art.seen.end() - 1;
    }
    if (seen->frames == 0 || seen->lastFrame != frame_) {
        if (seen->frames == 0 || seen->lastFrame + 1 != frame_) ++seen->runs;
        ++seen->frames;
        seen->lastFrame = frame_;
    }
    if (seen->runs < 2 && seen->frames < kHeldFrames) return nullptr;
    // One new picture a frame at most, and no more than a few sizes a picture: a picture of
    // more sizes than that is stretched rather than drawn again and again.
    const auto live = std::count_if(art.sized.begin(), art.sized.end(), [](const Art::Sized& s) { return s.texture; });
    if (w * h > kLargestSized || sizedThisFrame_ > 0 || live >= kSizedPerArt) return nullptr;
    Art::Sized made;
    int pw = 0, ph = 0;
    ++sizedThisFrame_;
    made.texture = Draw(art, w, h, true, pw, ph, made.opaque);
    if (!made.texture) return nullptr;
    SDL_SetTextureScaleMode(made.texture, SDL_ScaleModeNearest);
    made.width = pw;
    made.height = ph;
    made.lastUsed = frame_;
    bytes_ += static_cast<size_t>(pw) * ph * 4;
    art.seen.erase(seen);
    auto slot = std::find_if(art.sized.begin(), art.sized.end(), [](const Art::Sized& s) { return !s.texture; });
    if (slot == art.sized.end()) {
        art.sized.push_back(made);
        return &art.sized.back();
    }
    *slot = made;
    return &*slot;
}

void TextureCache::ReleaseSized(Art::Sized& sized) {
    if (!sized.texture) return;
    SDL_DestroyTexture(sized.texture);
    sized.texture = nullptr;
    bytes_ -= std::min(bytes_, static_cast<size_t>(sized.width) * sized.height * 4);
}

void TextureCache::EndFrame(uint64_t frames) {
    const uint64_t drawn = frame_;  // the frame that has just been drawn
    ++frame_;
    sizedThisFrame_ = 0;
    grownThisFrame_ = 0;
    if (frame_ % 60 == 0)
        for (auto& [name, art] : arts_) {
            if (art.svg && art.texture && frame_ - art.lastUsed > frames) Release(art);
            for (Art::Sized& sized : art.sized)
                if (sized.texture && frame_ - sized.lastUsed > frames) ReleaseSized(sized);
            std::erase_if(art.sized, [](const Art::Sized& s) { return !s.texture; });
            std::erase_if(art.seen, [&](const Art::Seen& s) { return frame_ - s.lastFrame > frames; });
        }
    if (bytes_ <= budget_) return;
    // Over the budget: the pictures this frame did not draw, least recently drawn first.
    struct Idle {
        uint64_t lastUsed;
        Art* art;
        Art::Sized* sized;  // one of the art's sized textures; nullptr: its main texture
    };
    std::vector<Idle> idle;
    for (auto& [name, art] : arts_) {
        if (art.svg && art.texture && art.lastUsed != drawn) idle.push_back({art.lastUsed, &art, nullptr});
        for (Art::Sized& sized : art.sized)
            if (sized.texture && sized.lastUsed != drawn) idle.push_back({sized.lastUsed, &art, &sized});
    }
    std::sort(idle.begin(), idle.end(), [](const Idle& a, const Idle& b) { return a.lastUsed < b.lastUsed; });
    for (const Idle& i : idle) {
        if (bytes_ <= budget_) break;
        if (i.sized) ReleaseSized(*i.sized);
        else Release(*i.art);
    }
}

const TextureCache::Art* TextureCache::Get(const std::string& name, float screenWidth, float screenHeight) {
    Art* art = Lookup(name);
    if (!art) return art;
    const bool newFrame = art->lastUsed != frame_;
    art->lastUsed = frame_;
    art->shown = art->texture;
    art->shownOpaque = art->opaque;
    if (!art->svg) return art;
    // Rasterise at the shown size rounded up to steps of 64 pixels, within the largest
    // texture side, and only grow: shrinking tweens reuse the larger texture instead of
    // drawing it again each frame.
    const float scale = std::max(std::fabs(screenWidth) / art->size.x, std::fabs(screenHeight) / art->size.y);
    // The rasteriser rounds its sides up, so a picture at the cap is asked one pixel smaller.
    const int cap = maxSide_ - 1;
    int w = std::clamp(static_cast<int>(std::ceil(art->size.x * scale / 64.0f)) * 64, 64, cap);
    if (w * art->size.y / art->size.x > cap) w = std::max(1, static_cast<int>(cap * art->size.x / art->size.y));
    // The size it is shown at, and whether that has held for a second of drawn frames.
    const int shownW = static_cast<int>(std::lround(std::fabs(screenWidth)));
    const int shownH = static_cast<int>(std::lround(std::fabs(screenHeight)));
    if (newFrame) {
        const bool same = std::abs(shownW - art->shownWidth) <= 1 && std::abs(shownH - art->shownHeight) <= 1;
        art->steadyFrames = same ? art->steadyFrames + 1 : 0;
        if (!same) {
            art->shownWidth = shownW;
            art->shownHeight = shownH;
        }
    }
    constexpr int kSteady = 60;
    bool grow = !art->texture ||
                (art->exact ? w > art->pixelWidth + 8 && shownW > art->pixelWidth + 8 : w > art->requestedWidth + 8);
    // Where stretching is free, a picture already drawn grows one a frame (a camera zooming in
    // enlarges them all at once): the others are stretched from what they have meanwhile.
    if (grow && art->texture && stretchFree_ && grownThisFrame_++ > 0) grow = false;
    if (grow) {
        const int h = std::clamp(static_cast<int>(std::lround(w * art->size.y / art->size.x)), 1, cap);
        if (Rasterise(*art, w, h)) {
            art->requestedWidth = w;
            art->exact = art->nearest = false;
        } else if (!art->texture) {
            art->missing = true;
            return nullptr;
        } else {
            art->requestedWidth = w;  // keep the smaller picture rather than failing again every frame
        }
    } else if (!stretchFree_ && art->steadyFrames == kSteady && shownW > 0 && shownH > 0 && shownW <= cap &&
               shownH <= cap && (std::abs(art->pixelWidth - shownW) > 1 || std::abs(art->pixelHeight - shownH) > 1)) {
        if (Rasterise(*art, shownW, shownH, true)) {
            art->exact = true;
            art->nearest = false;
        }
    }
    // A texture within a pixel of the size it is shown at looks the same copied pixel for
    // pixel; smoothing it would only cost a filtered stretch of every pixel.
    const bool nearest = std::fabs(static_cast<float>(art->pixelWidth) - std::fabs(screenWidth)) <= 1.5f &&
                         std::fabs(static_cast<float>(art->pixelHeight) - std::fabs(screenHeight)) <= 1.5f;
    if (art->texture && nearest != art->nearest) {
        SDL_SetTextureScaleMode(art->texture, nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        art->nearest = nearest;
    }
    art->shown = art->texture;
    art->shownOpaque = art->opaque;
    if (!stretchFree_ && !nearest && art->texture && shownW > 0 && shownH > 0 && shownW <= cap && shownH <= cap)
        if (const Art::Sized* sized = SizedTexture(*art, shownW, shownH)) {
            art->shown = sized->texture;
            art->shownOpaque = sized->opaque;
        }
    return art;
}

}  // namespace vd::sdl
