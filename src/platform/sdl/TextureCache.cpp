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
    std::string head(4096, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(in.gcount()));
    const size_t open = head.find("<svg");
    if (open == std::string::npos) return false;
    const size_t close = head.find('>', open);
    const std::string tag = head.substr(open, close == std::string::npos ? std::string::npos : close - open);
    std::smatch m;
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
    return size.x > 0 && size.y > 0;
}

bool SafeName(const std::string& name) {
    return !name.empty() && name.find("..") == std::string::npos && name.front() != '/';
}
}  // namespace

TextureCache::~TextureCache() { Clear(); }

void TextureCache::SetMaxSide(int pixels) { maxSide_ = std::clamp(pixels, 256, kLargestTexture); }

void TextureCache::Clear() {
    for (auto& [name, art] : arts_)
        if (art.texture) SDL_DestroyTexture(art.texture);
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

int TextureCache::TextureCount() const {
    int n = 0;
    for (const auto& [name, art] : arts_) n += art.texture ? 1 : 0;
    return n;
}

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

bool TextureCache::Rasterise(Art& art, int width, int height, bool exact) {
    SDL_RWops* rw = SDL_RWFromFile(art.path.c_str(), "rb");
    if (!rw) return false;
    // The rasteriser keeps the art's shape: for an exact size of another shape it draws the
    // art large enough to cover it, and the picture is then stretched to it once.
    const float cover = std::max(width / art.size.x, height / art.size.y);
    const int rw0 = exact ? std::max(1, static_cast<int>(std::ceil(art.size.x * cover))) : width;
    const int rh0 = exact ? std::max(1, static_cast<int>(std::ceil(art.size.y * cover))) : height;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, rw0, rh0);
    SDL_RWclose(rw);
    if (!s) {
        Log::Warn("art: cannot draw '" + art.path + "': " + IMG_GetError());
        return false;
    }
    if (exact && (s->w != width || s->h != height)) {
        SDL_Surface* fitted = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, s->format->format);
        if (fitted && SDL_SoftStretchLinear(s, nullptr, fitted, nullptr) == 0) {
            SDL_FreeSurface(s);
            s = fitted;
        } else if (fitted) {
            SDL_FreeSurface(fitted);
        }
    }
    bool opaque = s->format->Amask != 0 && SDL_LockSurface(s) == 0;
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
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    if (t) {
        art.opaque = opaque;
        Release(art);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        art.texture = t;
        art.pixelWidth = s->w;
        art.pixelHeight = s->h;
        bytes_ += static_cast<size_t>(s->w) * s->h * 4;
    }
    SDL_FreeSurface(s);
    return t != nullptr;
}

void TextureCache::EndFrame(uint64_t frames) {
    const uint64_t drawn = frame_;  // the frame that has just been drawn
    ++frame_;
    if (frame_ % 60 == 0)
        for (auto& [name, art] : arts_)
            if (art.svg && art.texture && frame_ - art.lastUsed > frames) Release(art);
    if (bytes_ <= budget_) return;
    // Over the budget: the pictures this frame did not draw, least recently drawn first.
    std::vector<Art*> idle;
    for (auto& [name, art] : arts_)
        if (art.svg && art.texture && art.lastUsed != drawn) idle.push_back(&art);
    std::sort(idle.begin(), idle.end(), [](const Art* a, const Art* b) { return a->lastUsed < b->lastUsed; });
    for (Art* art : idle) {
        if (bytes_ <= budget_) break;
        Release(*art);
    }
}

const TextureCache::Art* TextureCache::Get(const std::string& name, float screenWidth, float screenHeight) {
    Art* art = Lookup(name);
    if (!art) return art;
    const bool newFrame = art->lastUsed != frame_;
    art->lastUsed = frame_;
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
    const bool grow = !art->texture || (art->exact ? w > art->pixelWidth + 8 && shownW > art->pixelWidth + 8
                                                   : w > art->requestedWidth + 8);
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
    } else if (art->steadyFrames == kSteady && shownW > 0 && shownH > 0 && shownW <= cap && shownH <= cap &&
               (std::abs(art->pixelWidth - shownW) > 1 || std::abs(art->pixelHeight - shownH) > 1)) {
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
    return art;
}

}  // namespace vd::sdl
