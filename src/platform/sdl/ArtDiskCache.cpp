#include "platform/sdl/ArtDiskCache.h"

#include <SDL_image.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/Digest.h"
#include "platform/Log.h"

namespace vd::sdl {
namespace {
namespace fs = std::filesystem;

constexpr char kMagic[8] = {'V', 'D', 'A', 'R', 'T', '0', '0', '1'};
// Sides beyond this are not a picture we drew: the header is damaged.
constexpr uint32_t kLargestSide = 8192;

struct Header {
    char magic[8];
    uint32_t width, height, format;
    uint32_t reserved;
    uint64_t checksum;  // of the pixels, row after row
};

// FNV-1a over 64-bit words: cheap next to reading the pixels, and any changed word shows.
uint64_t Checksum(const uint8_t* data, size_t size) {
    uint64_t h = 1469598103934665603ull;
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t word;
        std::memcpy(&word, data + i, 8);
        h = (h ^ word) * 1099511628211ull;
    }
    for (; i < size; ++i) h = (h ^ data[i]) * 1099511628211ull;
    return h;
}
}  // namespace

std::string ArtDiskCache::KeyFor(const std::string& path, int width, int height, bool exact) const {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return {};
    // The rasteriser's version is part of the key: another version may draw the art differently.
    const SDL_version* drawer = IMG_Linked_Version();
    return Digest::Hex(Digest::Sha256(content)).substr(0, 32) + "-" + std::to_string(drawer->major) + "." +
           std::to_string(drawer->minor) + "." + std::to_string(drawer->patch) + "-" + std::to_string(width) + "x" +
           std::to_string(height) + (exact ? "e" : "");
}

SDL_Surface* ArtDiskCache::Load(const std::string& key) const {
    if (dir_.empty() || key.empty()) return nullptr;
    std::ifstream in(fs::path(dir_) / key, std::ios::binary);
    if (!in) return nullptr;
    Header h{};
    if (!in.read(reinterpret_cast<char*>(&h), sizeof h) || std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 ||
        h.width == 0 || h.height == 0 || h.width > kLargestSide || h.height > kLargestSide ||
        SDL_BITSPERPIXEL(h.format) != 32)
        return nullptr;
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(h.width), static_cast<int>(h.height), 32, h.format);
    if (!s) return nullptr;
    const size_t row = static_cast<size_t>(h.width) * 4;
    // Rows without padding (as 32-bit pictures have) are read straight into the picture.
    const bool packed = static_cast<size_t>(s->pitch) == row;
    std::vector<uint8_t> copy(packed ? 0 : row * h.height);
    uint8_t* pixels = packed ? static_cast<uint8_t*>(s->pixels) : copy.data();
    const size_t size = row * h.height;
    bool ok = static_cast<bool>(in.read(reinterpret_cast<char*>(pixels), static_cast<std::streamsize>(size)));
    ok = ok && in.peek() == std::char_traits<char>::eof() && Checksum(pixels, size) == h.checksum;
    if (!ok) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    if (!packed)
        for (uint32_t y = 0; y < h.height; ++y)
            std::memcpy(static_cast<uint8_t*>(s->pixels) + y * static_cast<size_t>(s->pitch), copy.data() + y * row,
                        row);
    return s;
}

void ArtDiskCache::Store(const std::string& key, SDL_Surface* picture) const {
    if (dir_.empty() || key.empty() || !picture || picture->format->BytesPerPixel != 4) return;
    std::error_code ec;
    fs::create_directories(dir_, ec);
    if (ec) return;
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.width = static_cast<uint32_t>(picture->w);
    h.height = static_cast<uint32_t>(picture->h);
    h.format = picture->format->format;
    const size_t row = static_cast<size_t>(picture->w) * 4;
    std::vector<uint8_t> pixels(row * static_cast<size_t>(picture->h));
    if (SDL_LockSurface(picture) != 0) return;
    for (int y = 0; y < picture->h; ++y)
        std::memcpy(pixels.data() + static_cast<size_t>(y) * row,
                    static_cast<const uint8_t*>(picture->pixels) + static_cast<size_t>(y) * picture->pitch, row);
    SDL_UnlockSurface(picture);
    h.checksum = Checksum(pixels.data(), pixels.size());
    // Written aside under a name of this process, then moved over the entry: a reader sees
    // the old entry or the new one, never half of one.
    const fs::path target = fs::path(dir_) / key;
    const fs::path aside = fs::path(dir_) / (key + ".tmp" + std::to_string(getpid()));
    {
        std::ofstream out(aside, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        out.write(reinterpret_cast<const char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
        if (!out.flush()) {
            out.close();
            fs::remove(aside, ec);
            Log::Warn("art: cannot keep a drawn picture in '" + dir_ + "'");
            return;
        }
    }
    fs::rename(aside, target, ec);
    if (ec) fs::remove(aside, ec);
}

}  // namespace vd::sdl
