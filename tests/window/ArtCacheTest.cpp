// The art cache within its memory budget: pictures no frame has drawn lately go
// first, least recently drawn first; every picture of the frame just drawn stays,
// even when they alone pass the budget; a picture let go draws again when shown.
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "WindowFixture.h"

using namespace vd;
using vd::testing::WindowTest;

namespace {
// One drawn frame that shows these pictures.
void DrawFrame(sdl::TextureCache& art, const std::vector<std::string>& shown) {
    for (const std::string& name : shown) ASSERT_NE(art.Get(name, 256, 256), nullptr) << name;
    art.EndFrame();
}
bool Kept(sdl::TextureCache& art, const std::string& name) { return art.Find(name)->texture != nullptr; }
}  // namespace

TEST_F(WindowTest, OverItsBudgetTheArtCacheLetsGoOfWhatNoFrameDrewLatelyAndKeepsWhatIsOnScreen) {
    sdl::TextureCache& art = window->art();
    art.Clear();
    DrawFrame(art, {"Coin", "Hero"});
    DrawFrame(art, {"Coin", "EnemyBear"});
    // Just enough for these three.
    art.SetBudget(art.Bytes());
    EXPECT_TRUE(Kept(art, "Hero") && Kept(art, "EnemyBear") && Kept(art, "Coin"));

    // The screen changes: two new pictures. The one drawn longest ago goes first (Hero), then
    // the next (EnemyBear); the coin, drawn in every frame, stays.
    DrawFrame(art, {"Coin", "EnemyGoblin", "Sword"});
    EXPECT_LE(art.Bytes(), art.budget());
    EXPECT_FALSE(Kept(art, "Hero"));
    EXPECT_TRUE(Kept(art, "Coin") && Kept(art, "EnemyGoblin") && Kept(art, "Sword"));

    // A frame that needs more than the budget keeps all it drew.
    const std::vector<std::string> crowded = {"Coin", "Hero", "EnemyBear", "EnemyGoblin", "Sword", "Key"};
    DrawFrame(art, crowded);
    EXPECT_GT(art.Bytes(), art.budget());
    for (const std::string& name : crowded) EXPECT_TRUE(Kept(art, name)) << name;

    // The next quieter frame comes back within the budget, and what was let go draws again.
    DrawFrame(art, {"Coin"});
    EXPECT_LE(art.Bytes(), art.budget());
    EXPECT_TRUE(Kept(art, "Coin"));
    const auto* hero = art.Get("Hero", 256, 256);
    ASSERT_NE(hero, nullptr);
    EXPECT_NE(hero->texture, nullptr);
}

TEST_F(WindowTest, APictureThatKeepsComingBackToItsSizesIsDrawnFromTexturesOfExactlyThoseSizes) {
    sdl::TextureCache& art = window->art();
    art.Clear();
    auto shownSize = [](const sdl::TextureCache::Art* a) {
        int w = 0, h = 0;
        SDL_QueryTexture(a->shown, nullptr, nullptr, &w, &h);
        return std::pair{w, h};
    };
    // A figure breathing between 100 and 110 pixels, one pixel a frame, while a coin grows
    // once from 60 to 180 pixels (a tween that passes each size a single time).
    auto breath = [](int frame) { return 100 + std::abs(frame % 20 - 10); };
    for (int frame = 0; frame < 120; ++frame) {
        ASSERT_NE(art.Get("Hero", static_cast<float>(breath(frame)), static_cast<float>(breath(frame))), nullptr);
        ASSERT_NE(art.Get("Coin", 60.0f + static_cast<float>(frame), 60.0f + static_cast<float>(frame)), nullptr);
        art.EndFrame();
    }
    // Each size the figure came back to is now a plain copy of a texture of that size.
    for (int frame = 120; frame < 140; ++frame) {
        const int side = breath(frame);
        const auto* hero = art.Get("Hero", static_cast<float>(side), static_cast<float>(side));
        ASSERT_NE(hero, nullptr);
        EXPECT_NE(hero->shown, hero->texture) << side;
        EXPECT_EQ(shownSize(hero), (std::pair{side, side})) << side;
        art.EndFrame();
    }
    // The coin's sizes, each passed once, were stretched from its one texture.
    const auto* coin = art.Get("Coin", 180, 180);
    EXPECT_EQ(coin->sized.size(), 0u);
    EXPECT_EQ(coin->shown, coin->texture);

    // Over the budget, the figure's sizes not drawn in the last frame go like any idle picture.
    const size_t withSizes = art.Bytes();
    art.SetBudget(0);
    art.Get("Hero", 100, 100);
    art.EndFrame();
    EXPECT_LT(art.Bytes(), withSizes);
    int kept = 0;
    for (const auto& sized : art.Find("Hero")->sized) kept += sized.texture ? 1 : 0;
    EXPECT_EQ(kept, 1);  // the one just drawn
    art.SetBudget(48u << 20);
}
