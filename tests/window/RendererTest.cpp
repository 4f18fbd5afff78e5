// What the renderer puts on screen: where the camera and the canvases place
// things, sorting orders, fades, fill amounts, text and actors' motion.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include "WindowFixture.h"
#include "platform/ActorLook.h"
#include "platform/Paths.h"
#include "platform/SkeletonAnimation.h"
#include "platform/Text.h"

using namespace vd;
using vd::testing::WindowTest;

TEST_F(WindowTest, CanvasUnitsMapOntoTheGameViewAndCameraBackgroundFillsIt) {
    AddCamera({0, 0, 1, 1});
    GameObject* canvas = AddCanvas();
    // 100 x 100 canvas units at the top-left quarter: the view is 540 x 960 units at this size.
    AddRect(canvas, {-170, 380}, {100, 100}, {1, 0, 0, 1});
    host->Step(1.0 / 60);
    window->Draw();
    EXPECT_TRUE(Near(Pixel(100, 100), 255, 0, 0));  // (-170, 380) is 100 px from the left, 100 from the top
    EXPECT_TRUE(Near(Pixel(300, 500), 0, 0, 255));  // elsewhere: the camera's background
    EXPECT_TRUE(Near(Pixel(100, 160), 0, 0, 255));  // just below the rectangle
}

TEST_F(WindowTest, SortingOrderDecidesWhatIsOnTopWhateverTheTreeOrder) {
    AddCamera();
    GameObject* top = AddCanvas(10);
    GameObject* bottom = AddCanvas(1);
    AddRect(top, {0, 0}, {200, 200}, {0, 1, 0, 1});
    AddRect(bottom, {0, 0}, {300, 300}, {1, 0, 0, 1});
    host->Step(1.0 / 60);
    window->Draw();
    EXPECT_TRUE(Near(Pixel(270, 480), 0, 255, 0));  // the centre: the later-in-tree red is below the green
    EXPECT_TRUE(Near(Pixel(270, 360), 255, 0, 0));  // outside the green, inside the red
}

TEST_F(WindowTest, CanvasGroupAlphaFadesTheWholeSubtree) {
    AddCamera({0, 0, 0, 1});
    GameObject* canvas = AddCanvas();
    CanvasGroup* group = canvas->AddComponent<CanvasGroup>();
    AddRect(canvas, {0, 0}, {200, 200}, {1, 1, 1, 1});
    group->alpha = 0.5f;
    host->Step(1.0 / 60);
    window->Draw();
    const SDL_Color half = Pixel(270, 480);
    EXPECT_TRUE(Near(half, 128, 128, 128, 16)) << int(half.r);
    group->alpha = 0;
    window->Draw();
    EXPECT_TRUE(Near(Pixel(270, 480), 0, 0, 0));
}

TEST_F(WindowTest, FillAmountCutsTheImage) {
    AddCamera({0, 0, 0, 1});
    GameObject* canvas = AddCanvas();
    Image* bar = AddRect(canvas, {0, 0}, {400, 40}, {1, 1, 0, 1});
    struct Case {
        FillMethod method;
        float fill;
        int x, y;
        bool drawn;
    } cases[] = {
        {FillMethod::Horizontal, 0.5f, 120, 480, true},   // left part kept
        {FillMethod::Horizontal, 0.5f, 420, 480, false},  // right part cut
        {FillMethod::Horizontal, 0, 120, 480, false},
        {FillMethod::Vertical, 0.5f, 270, 490, true},  // bottom half kept
        {FillMethod::Vertical, 0.5f, 270, 468, false},
        {FillMethod::Radial360, 0.25f, 400, 470, true},  // the first quarter sweeps the top right
        {FillMethod::Radial360, 0.25f, 140, 470, false},
    };
    host->Step(1.0 / 60);
    for (const Case& c : cases) {
        bar->fillMethod = c.method;
        bar->fillAmount = c.fill;
        window->Draw();
        EXPECT_EQ(Near(Pixel(c.x, c.y), 255, 255, 0), c.drawn)
            << "method " << static_cast<int>(c.method) << " fill " << c.fill << " at " << c.x << "," << c.y;
    }
}

TEST_F(WindowTest, WorldSpritesFollowTheCamera) {
    Camera* camera = AddCamera({0, 0, 0, 1});
    GameObject* coin = GameObject::Create("Coin");
    coin->AddComponent<SpriteRenderer>()->sprite = "Coin";  // 100 art pixels: one world unit, 96 px at this size
    host->Step(1.0 / 60);
    window->Draw();
    EXPECT_FALSE(Near(Pixel(270, 480), 0, 0, 0));
    // Moving the camera two units right moves the coin 192 px left on screen.
    camera->transform().SetPosition({2, 0, 0});
    window->Draw();
    EXPECT_TRUE(Near(Pixel(270, 480), 0, 0, 0));
    EXPECT_FALSE(Near(Pixel(270 - 192, 480), 0, 0, 0));
    // A smaller orthographic size zooms in: one unit left of centre, the coin now spans 192 px.
    camera->transform().SetPosition({1, 0, 0});
    window->Draw();
    EXPECT_TRUE(Near(Pixel(110, 480), 0, 0, 0));
    camera->orthographicSize = 2.5f;
    window->Draw();
    EXPECT_FALSE(Near(Pixel(110, 480), 0, 0, 0));
}

// A screen fade at full black hides the whole view: what lies under it is neither drawn nor
// rasterised, while a fade still partly clear lets it show.
TEST_F(WindowTest, NothingUnderAFullyOpaquePlateOverTheViewIsDrawn) {
    AddCamera({0, 0, 0, 1});
    GameObject::Create("Coin")->AddComponent<SpriteRenderer>()->sprite = "Coin";
    Image* plate = AddRect(AddCanvas(50), {0, 0}, Canvas::referenceResolution * 2, {0, 0, 0, 1});
    host->Step(1.0 / 60);
    window->Draw();
    EXPECT_TRUE(Near(Pixel(270, 480), 0, 0, 0));
    ASSERT_NE(window->art().Find("Coin"), nullptr);
    EXPECT_EQ(window->art().Find("Coin")->texture, nullptr) << "the hidden coin was rasterised";
    plate->color.a = 0.5f;
    window->Draw();
    EXPECT_NE(window->art().Find("Coin")->texture, nullptr);
    EXPECT_FALSE(Near(Pixel(270, 480), 0, 0, 0));
}

TEST_F(WindowTest, TextLabelsAreDrawnWithTheirOutline) {
    AddCamera({0, 0, 1, 1});
    GameObject* canvas = AddCanvas();
    GameObject* label = GameObject::Create("Power", &canvas->transform());
    label->AddComponent<RectTransform>()->sizeDelta = {300, 100};
    Text* t = label->AddComponent<Text>();
    t->text = "-20";
    t->fontSize = 80;
    t->bold = true;
    t->color = {1, 1, 1, 1};
    t->outlineWidth = 4;
    host->Step(1.0 / 60);
    window->Draw();
    int white = 0, black = 0;
    for (int x = 170; x < 370; ++x)
        for (int y = 440; y < 520; y += 2) {
            const SDL_Color c = Pixel(x, y);
            white += Near(c, 255, 255, 255, 30);
            black += Near(c, 0, 0, 0, 30);
        }
    EXPECT_GT(white, 300);
    EXPECT_GT(black, 100);
    EXPECT_TRUE(window->SaveScreenshot(vd::testing::OutputDir() + "/text.png").ok());
}

TEST_F(WindowTest, TheGameViewFillsTheWindowWhateverItsShape) {
    for (const SDL_Rect expected : {SDL_Rect{0, 0, 1000, 960}, SDL_Rect{0, 0, 540, 1200}}) {
        Open(expected.w, expected.h);
        const SDL_Rect view = window->View();
        EXPECT_EQ(view.x, 0);
        EXPECT_EQ(view.y, 0);
        EXPECT_EQ(view.w, expected.w);
        EXPECT_EQ(view.h, expected.h);
        EXPECT_EQ(Camera::ScreenSize().x, expected.w);
        EXPECT_EQ(Camera::ScreenSize().y, expected.h);
    }
    // A stretched backdrop on a screen canvas is drawn over the whole wide window, no bars beside it.
    Open(1000, 960);
    GameObject* ui = GameObject::Create("Ui");
    ui->AddComponent<Canvas>();
    GameObject* back = GameObject::Create("Back", &ui->transform());
    auto* rt = back->AddComponent<RectTransform>();
    rt->sizeDelta = Canvas::referenceResolution;
    rt->Stretch();
    back->AddComponent<Image>()->color = {0.9f, 0.2f, 0.2f, 1};
    host->Step(1.0 / 60);
    window->Draw(true);
    bool found = false;
    for (const auto& p : window->renderer().Placements())
        if (&p.component->gameObject() == back) {
            found = true;
            EXPECT_NEAR(p.bounds.x, 0, 1);
            EXPECT_NEAR(p.bounds.w, 1000, 1);
            EXPECT_NEAR(p.bounds.h, 960, 1);
        }
    EXPECT_TRUE(found);
}

TEST_F(WindowTest, ScreenshotSavesTheGameViewAsPng) {
    AddCamera();
    host->Step(1.0 / 60);
    window->Draw();
    const std::string path = vd::testing::OutputDir() + "/blank.png";
    std::filesystem::remove(path);
    EXPECT_TRUE(window->SaveScreenshot(path).ok());
    EXPECT_GT(std::filesystem::file_size(path), 100u);
    const vd::Status refused = window->SaveScreenshot("/proc/no/such/dir/x.png");
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.error().find("cannot write '/proc/no/such/dir/x.png'"), std::string::npos) << refused.error();
}

// Actors' animations are visible motion: the renderer's pose of each kind of animation.
TEST(ActorPose, AnimationsMoveTheFigure) {
    GameHost host;
    GameObject* o = GameObject::Create("Hero");
    ActorLook* look = o->AddComponent<ActorLook>();
    const Vec2 size{120, 160};
    auto at = [&](const char* animation, float progress, bool facesLeft = false) {
        look->Play(animation, false, 1);
        look->time = progress;
        return sdl::SceneRenderer::PoseOf(*look, size, facesLeft);
    };
    // The attack lunges towards where the figure looks.
    EXPECT_GT(at("Attack", 0.45f).offset.x, 30);
    EXPECT_LT(at("AttackSword", 0.45f, true).offset.x, -30);
    EXPECT_NEAR(at("Attack", 1).offset.x, 0, 1);
    // Death ends lying down and greyed.
    const auto dead = at("Die", 1);
    EXPECT_NEAR(std::fabs(dead.rotation), 82, 1);
    EXPECT_LT(dead.tint.r, 0.7f);
    EXPECT_LT(at("DieFire", 1).tint.r, 0.4f);
    // It falls on its back but lies over the floor it stood on, not through the wall behind it:
    // the body, a figure's height long from the feet, is shifted forward by about half of it,
    // and up by about half its width, so that it lies on the floor.
    EXPECT_NEAR(dead.offset.x, size.y * 0.45f, size.y * 0.1f);
    EXPECT_NEAR(dead.offset.y, size.x * 0.45f, size.x * 0.1f);
    EXPECT_NEAR(at("Die", 1, true).offset.x, -size.y * 0.45f, size.y * 0.1f);
    // A win jumps; a run bobs; an idle breathes.
    EXPECT_GT(at("win", 0.22f).offset.y, 20);
    EXPECT_GT(at("Run", 0.125f).offset.y, 5);
    EXPECT_NE(at("Idle", 0.3f).scale.y, 1.0f);
    // Going through a teleport thins the figure out of sight, coming out brings it back.
    EXPECT_LT(at("FadeOut", 1).tint.a, 0.05f);
    EXPECT_LT(at("Teleport", 0.5f).scale.x, 0.6f);
    EXPECT_LT(at("FadeIn", 0).tint.a, 0.05f);
    EXPECT_NEAR(at("FadeIn", 1).tint.a, 1, 0.01f);
    // Picking crouches.
    EXPECT_LT(at("Pick", 0.5f).scale.y, 0.85f);
}

// Every enemy's death ends in a pose that reads as dead, the way its art asks for:
// lying on the floor it stood on (not standing on its tail), or gone from sight.
TEST_F(WindowTest, EveryEnemyDeathEndsLyingOrGone) {
    std::vector<std::string> enemies;
    std::ifstream in(Paths::Asset("art/README.md"));
    bool inEnemies = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("## ", 0) == 0) inEnemies = line == "## Enemy";
        if (inEnemies && line.rfind("- `", 0) == 0) enemies.push_back(line.substr(3, line.find('`', 3) - 3));
    }
    ASSERT_GT(enemies.size(), 25u);
    std::set<std::string> seen;
    for (const std::string& name : enemies) {
        const auto* art = window->art().Find(name);
        ASSERT_TRUE(art) << name;
        ASSERT_TRUE(sdl::SceneRenderer::KnowsDeath(art->death)) << name << " dies as '" << art->death << "'";
        seen.insert(art->death);
        const Vec2 size = art->size;
        for (bool facesLeft : {false, true}) {
            const auto end = sdl::SceneRenderer::PoseOf("Die", 1, 1, size, facesLeft, false, art->death);
            // The figure's picture after the pose: where its four corners land above the floor.
            const float rad = end.rotation * mathf::kDeg2Rad, c = std::cos(rad), s = std::sin(rad);
            float low = 1e9f, high = -1e9f, left = 1e9f, right = -1e9f;
            for (Vec2 corner :
                 {Vec2{-size.x / 2, 0}, Vec2{size.x / 2, 0}, Vec2{-size.x / 2, size.y}, Vec2{size.x / 2, size.y}}) {
                const Vec2 scaled{corner.x * end.scale.x, corner.y * end.scale.y};
                const float x = end.offset.x + scaled.x * c - scaled.y * s;
                const float y = end.offset.y + scaled.x * s + scaled.y * c;
                low = std::min(low, y), high = std::max(high, y), left = std::min(left, x), right = std::max(right, x);
            }
            const bool gone = end.tint.a < 0.05f;
            // Lying: turned over, resting on the floor, and wider than tall.
            const bool lying =
                std::fabs(end.rotation) > 60 && std::fabs(low) < 0.12f * size.y && high - low < right - left;
            EXPECT_TRUE(gone || lying) << name << " ends " << end.rotation << " deg, from " << low << " to " << high
                                       << " over its floor and " << right - left << " wide, alpha " << end.tint.a;
        }
    }
    // Beasts roll over and spirits vanish: a wolf standing on its tail would be the plain fall.
    EXPECT_EQ(window->art().Find("EnemyWolf")->death, "roll");
    EXPECT_EQ(window->art().Find("EnemyGhost")->death, "vanish");
    EXPECT_GE(seen.size(), 4u);
}

TEST_F(WindowTest, NestedCanvasKeepsTheWorldPlacementOfItsOuterCanvas) {
    AddCamera({0, 0, 0, 1});
    GameObject* tower = GameObject::Create("Tower");
    tower->transform().SetPosition({2, 0, 0});
    tower->transform().SetLocalScale({0.01f, 0.01f, 1});
    tower->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
    GameObject* unit = GameObject::Create("Unit", &tower->transform());
    unit->AddComponent<Canvas>()->sortingOrder = 30;  // a unit's own canvas: only its order counts
    AddRect(unit, {0, 0}, {100, 100}, {1, 0, 0, 1});
    host->Step(1.0 / 60);
    window->Draw();
    EXPECT_TRUE(Near(Pixel(270 + 2 * 96, 480), 255, 0, 0));  // one world unit square two units right of centre
    EXPECT_TRUE(Near(Pixel(270, 480), 0, 0, 0));
}

TEST_F(WindowTest, EmojiStandInForIconsInColour) {
    AddCamera({0, 0, 0, 1});
    GameObject* canvas = AddCanvas();
    GameObject* label = GameObject::Create("Icon", &canvas->transform());
    Text* t = label->AddComponent<Text>();
    t->text = "\xF0\x9F\x8D\x8E";  // a red apple
    t->fontSize = 120;
    host->Step(1.0 / 60);
    window->Draw();
    int red = 0;
    for (int x = 200; x < 340; x += 2)
        for (int y = 410; y < 550; y += 2) {
            const SDL_Color c = Pixel(x, y);
            red += c.r > 150 && c.g < 90 && c.b < 90;
        }
    EXPECT_GT(red, 200);
}

// A character no font holds (here one of the last private-use code points; in the browser any
// emoji a player types that its cut-down emoji font lacks) is shown as the white square a
// missing letter is, in the text's place, instead of being left out.
TEST_F(WindowTest, ACharacterNoFontHoldsIsShownAsASquare) {
    AddCamera({0, 0, 0, 1});
    GameObject* canvas = AddCanvas();
    GameObject* label = GameObject::Create("Name", &canvas->transform());
    Text* t = label->AddComponent<Text>();
    t->fontSize = 120;
    const auto lit = [&](const std::string& text) {
        t->text = text;
        host->Step(1.0 / 60);
        window->Draw();
        int n = 0;
        for (int x = 120; x < 420; x += 2)
            for (int y = 400; y < 560; y += 2) n += Pixel(x, y).r > 128;
        return n;
    };
    const int square = lit("A\u25A1");
    ASSERT_GT(square, lit("A") + 20);
    EXPECT_EQ(lit("A\U0010FFFD"), square);
}

// A figure's picture follows its skeletal animation: the worn skin, the attachments of a
// combined skin, an animation's own picture, and its colour.
TEST_F(WindowTest, FiguresWearTheirSkinsAndAttachments) {
    auto set = std::make_shared<AnimationSet>();
    set->animations["Idle"] = {"Idle", 1, true, {}};
    set->animations["Open"] = {"Open", 0.5f, false, {}};
    struct Case {
        const char* kind;
        std::vector<std::string> parts;
        const char* animation;
        std::string picture;
        std::vector<std::string> worn;
    } cases[] = {
        {"Hero", {"default"}, "Idle", "Hero", {}},
        {"Hero", {"Sword1", "Shield1", "Hero4"}, "Idle", "Hero_Hero4", {"Attachment_Sword", "Attachment_Shield"}},
        {"Hero", {"ClawsWolfGhost", "NoSuchSkin"}, "Idle", "Hero", {"Attachment_ClawsWolfGhost"}},
        {"Chest", {"default"}, "Open", "Chest_Open", {}},
        {"Chest", {"default"}, "Idle", "Chest", {}},
    };
    for (const Case& c : cases) {
        GameObject* o = GameObject::Create(c.kind);
        auto* s = o->AddComponent<SkeletonAnimation>();
        s->kind = c.kind;
        s->UseSet(set);
        s->skeleton.SetSkin(Skeleton::Skin{"skin", c.parts});
        s->skeleton.color = {1, 1, 1, 0.5f};
        host->Step(1.0 / 60);
        ASSERT_NE(s->AnimationStateOrNull(), nullptr);
        s->AnimationStateOrNull()->SetAnimation(0, c.animation, false);
        host->Step(1.0 / 60);
        const auto figure = window->renderer().FigureOf(*o);
        ASSERT_TRUE(figure.has_value());
        EXPECT_EQ(figure->picture, c.picture) << c.kind << " " << c.animation;
        EXPECT_EQ(figure->worn, c.worn) << c.kind;
        EXPECT_EQ(figure->animation, c.animation);
        EXPECT_FLOAT_EQ(figure->color.a, 0.5f);  // teleport fades go through the skeleton's colour
        GameObject::Destroy(o);
    }
}

// A big picture drawn large and turned, on a tall phone-sized window: SDL's software triangle
// filler read far outside such a picture and crashed, unless each triangle's last corner is
// the picture's top-left. The picture must still cover the middle of the screen, turned.
TEST_F(WindowTest, ABigPictureTurnedOnATallScreenIsDrawn) {
    Open(1080, 2340);
    AddCamera({0, 0, 0, 1});
    GameObject* coin = GameObject::Create("Coin");
    coin->AddComponent<SpriteRenderer>()->sprite = "Coin";
    coin->transform().SetLocalScale({20, 20, 1});
    for (int degrees = 0; degrees < 90; degrees += 7) {
        coin->transform().SetRotationZ(static_cast<float>(degrees));
        host->Step(1.0 / 60);
        window->Draw();
        EXPECT_FALSE(Near(Pixel(540, 1170), 0, 0, 0)) << degrees << " degrees";
    }
    const sdl::TextureCache::Art* art = window->art().Find("Coin");
    ASSERT_NE(art, nullptr);
    EXPECT_GE(art->pixelWidth, 1500) << "drawn from a small picture: the case is not shown";
}
