// Pictures kept on disk between runs: read back exactly as stored, and a damaged,
// cut-short or foreign entry is ignored rather than shown; the first frame's
// pictures are kept, later frames' are not.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/sdl/ArtDiskCache.h"
#include "platform/sdl/TextureCache.h"

namespace fs = std::filesystem;
using vd::sdl::ArtDiskCache;

namespace {
fs::path FreshDir(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("valdrune-art-disk-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    return dir;
}

// A 5 x 3 picture whose every pixel differs.
SDL_Surface* Picture() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 5, 3, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] = 0x80000000u | (y * 16 + x);
    return s;
}

bool SamePixels(SDL_Surface* a, SDL_Surface* b) {
    if (a->w != b->w || a->h != b->h || a->format->format != b->format->format) return false;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<Uint8*>(a->pixels) + y * a->pitch, static_cast<Uint8*>(b->pixels) + y * b->pitch,
                        static_cast<size_t>(a->w) * 4) != 0)
            return false;
    return true;
}
}  // namespace

TEST(ArtDiskCacheTest, AStoredPictureComesBackWholeAndADamagedOneNotAtAll) {
    const fs::path dir = FreshDir("damage");
    const ArtDiskCache cache(dir.string());
    SDL_Surface* picture = Picture();
    cache.Store("key", picture);
    SDL_Surface* back = cache.Load("key");
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(SamePixels(picture, back));
    SDL_FreeSurface(back);
    EXPECT_EQ(cache.Load("other"), nullptr);

    const fs::path entry = dir / "key";
    const auto good = fs::file_size(entry);
    struct Damage {
        const char* what;
        std::function<void(std::fstream&)> apply;
    };
    const Damage damages[] = {
        {"a pixel changed", [&](std::fstream& f) { f.seekp(static_cast<std::streamoff>(good - 3)), f.put('\x7f'); }},
        {"the magic changed", [](std::fstream& f) { f.seekp(0), f.put('X'); }},
        {"a side made huge", [](std::fstream& f) { f.seekp(8), f.write("\xff\xff\xff\x7f", 4); }},
        {"bytes added", [](std::fstream& f) { f.seekp(0, std::ios::end), f.write("more", 4); }},
    };
    for (const Damage& d : damages) {
        cache.Store("key", picture);
        {
            std::fstream f(entry, std::ios::in | std::ios::out | std::ios::binary);
            d.apply(f);
        }
        EXPECT_EQ(cache.Load("key"), nullptr) << d.what;
    }
    // Cut short, and empty.
    for (const auto size : {good - 1, decltype(good){10}, decltype(good){0}}) {
        cache.Store("key", picture);
        fs::resize_file(entry, size);
        EXPECT_EQ(cache.Load("key"), nullptr) << size;
    }
    // Stored again over the damaged entry, it reads back.
    cache.Store("key", picture);
    back = cache.Load("key");
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(SamePixels(picture, back));
    SDL_FreeSurface(back);
    SDL_FreeSurface(picture);
    fs::remove_all(dir);
}

TEST(ArtDiskCacheTest, TheKeyFollowsTheArtFilesContentAndTheSizeDrawn) {
    const fs::path dir = FreshDir("keys");
    fs::create_directories(dir);
    const ArtDiskCache cache((dir / "cache").string());
    const fs::path art = dir / "Coin.svg";
    std::ofstream(art) << "<svg viewBox=\"0 0 10 10\"><circle r=\"4\"/></svg>";
    const std::string key = cache.KeyFor(art.string(), 64, 64, false);
    EXPECT_FALSE(key.empty());
    EXPECT_EQ(cache.KeyFor(art.string(), 64, 64, false), key);
    EXPECT_NE(cache.KeyFor(art.string(), 64, 65, false), key);
    EXPECT_NE(cache.KeyFor(art.string(), 64, 64, true), key);
    std::ofstream(art) << "<svg viewBox=\"0 0 10 10\"><circle r=\"5\"/></svg>";
    EXPECT_NE(cache.KeyFor(art.string(), 64, 64, false), key);
    EXPECT_TRUE(cache.KeyFor((dir / "missing.svg").string(), 64, 64, false).empty());
    fs::remove_all(dir);
}

TEST(ArtDiskCacheTest, TheFirstFramesPicturesAreKeptAndADamagedEntryIsDrawnAgainAndReplaced) {
    const fs::path dir = FreshDir("frames");
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    auto entries = [&] {
        int n = 0;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(dir, ec)) n += e.is_regular_file() ? 1 : 0;
        return n;
    };
    {
        vd::sdl::TextureCache art(renderer);
        art.SetDiskCache(dir.string());
        ASSERT_NE(art.Get("Coin", 100, 100), nullptr);
        art.EndFrame();
        EXPECT_EQ(entries(), 1);
        ASSERT_NE(art.Get("Hero", 100, 100), nullptr);  // a later frame's picture is not kept
        art.EndFrame();
        EXPECT_EQ(entries(), 1);
    }
    // Every entry damaged: the next start draws the picture again and stores it whole.
    for (const auto& e : fs::directory_iterator(dir)) std::ofstream(e.path(), std::ios::trunc) << "not a picture";
    {
        vd::sdl::TextureCache art(renderer);
        art.SetDiskCache(dir.string());
        const auto* coin = art.Get("Coin", 100, 100);
        ASSERT_NE(coin, nullptr);
        EXPECT_NE(coin->texture, nullptr);
    }
    const ArtDiskCache cache(dir.string());
    for (const auto& e : fs::directory_iterator(dir)) {
        SDL_Surface* back = cache.Load(e.path().filename().string());
        EXPECT_NE(back, nullptr) << e.path();
        SDL_FreeSurface(back);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    fs::remove_all(dir);
}
