// The art cache within its memory budget: pictures no frame has drawn lately go
// first, least recently drawn first; every picture of the frame just drawn stays,
// even when they alone pass the budget; a picture let go draws again when shown.
#include <string>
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
