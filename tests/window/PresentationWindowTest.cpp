// The level's presentation pieces in the offscreen window: the fight overlay
// of a level that opens with a camera move, the closing countdown of the play
// time, the paper shower of a win and the backdrop behind a level's second
// tower. Each is photographed under
// test-output/window/ and checked on the pixels it drew.
#include <memory>
#include <string>

#include "GameSceneFixture.h"
#include "actors/FighterOverlay.h"
#include "actors/Player.h"
#include "ads/CountDownManger.h"
#include "content/DataBridge.h"
#include "data/Data.h"
#include "data/ResourcesController.h"
#include "flow/GameController.h"
#include "flow/GameScene.h"
#include "flow/LevelPopupSet.h"
#include "level/LevelMap.h"
#include "level/RoomTower.h"
#include "level/Tower.h"
#include "platform/Addressables.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"
#include "platform/PointerInput.h"
#include "platform/PreferenceStoreMemory.h"
#include "platform/Time.h"
#include "ui/ConfettiRain.h"

using namespace vd;

namespace {

// A level won with one drag: the hero (20) against a single weak enemy.
constexpr const char* kOneFight =
    R"({"condition":"KillAll","homeTower":{"rooms":[{"actors":[{"kind":"Hero","power":20}]}]},)"
    R"("enemyTowers":[{"rooms":[{"actors":[{"kind":"EnemyMelee","power":5}]}]}]})";

class PresentationWindowTest : public vd::testing::GameSceneTest {
protected:
    void TearDown() override {
        GameSceneTest::TearDown();
        for (const std::string& a : registered) Addressables::Unregister(a);
    }
    // Opens the game scene on a level (its own file when `levelText` is given) and waits for control.
    void Start(int level, const char* levelText = nullptr) {
        if (levelText) {
            registered.push_back(DataBridge::Address(level));
            Addressables::RegisterText(registered.back(), levelText);
        }
        Data::Set(keys::CurrentLevel, level);
        host->LoadScene(GameScene::kName);
        ASSERT_TRUE(PlayUntil([&] { return HeroHasControl(); }, 20)) << "the hero never became draggable";
    }
    // The view pixel (from the top left) of a point of the screen canvas.
    SDL_Point CanvasPixel(Vec2 canvasPoint) {
        const SDL_Point w = window->ViewToWindow(Canvas::CanvasToScreen(canvasPoint));
        return {w.x - window->View().x, w.y - window->View().y};
    }
    static int Brightness(SDL_Color c) { return c.r + c.g + c.b; }

    std::vector<std::string> registered;
};

}  // namespace

TEST_F(PresentationWindowTest, FightOverlayDarkensTheViewAndShowsItsTitleThenGoes) {
    // Level 15 opens with a camera move up its enemy tower, which ends in the fight overlay.
    Data::Set(keys::CurrentLevel, 13);
    host->LoadScene(GameScene::kName);
    ASSERT_TRUE(PlayUntil([] { return FindObjectOfType<FighterOverlay>() != nullptr; }, 20)) << "no fight overlay";
    EXPECT_FALSE(GameController::Instance()->IsTouchInputEnabled());
    Play(1.7);  // holding: grown in by 1.25 s, fading from 2.25 s
    Shot("overlay-1-hold");
    const SDL_Point corners[] = {{30, 30}, {510, 30}, {30, 930}, {510, 930}};
    SDL_Color dim[4];
    for (int i = 0; i < 4; ++i) dim[i] = Pixel(corners[i].x, corners[i].y);
    // The title, 400 units wide across the middle of the view: the golden burst behind its
    // crossed swords, left of where they cross.
    const SDL_Point burst = CanvasPixel({-93, 0});
    EXPECT_TRUE(Near(Pixel(burst.x, burst.y), 0xff, 0xe0, 0x82, 40)) << "no title across the middle of the view";

    ASSERT_TRUE(PlayUntil([&] { return FindObjectOfType<FighterOverlay>() == nullptr; }, 1.5)) << "the overlay stayed";
    Play(0.1);
    Shot("overlay-2-gone");
    for (int i = 0; i < 4; ++i) {
        const SDL_Color lit = Pixel(corners[i].x, corners[i].y);
        // A black backdrop at 60 %: what shows through is about 40 % of the plain view.
        EXPECT_GT(Brightness(lit), 60) << "corner " << i;
        EXPECT_NEAR(Brightness(dim[i]), Brightness(lit) * 0.4, 20) << "corner " << i;
    }
    EXPECT_TRUE(PlayUntil([&] { return HeroHasControl(); }, 1)) << "the hero stayed locked after the overlay";
}

TEST_F(PresentationWindowTest, CountdownShowsTheLastSecondsWithAFillingRing) {
    Start(2);
    CountDownManger* countdown = GameObject::Find("CountDownManger")->GetComponent<CountDownManger>();
    ASSERT_NE(countdown->countDown, nullptr);
    EXPECT_FALSE(countdown->countDown->activeInHierarchy());
    host->RunUntil([&] { return countdown->Timer < 3.6f; }, 70,
                   1.0 / 60);  // the level's first minute, undrawn
    ASSERT_TRUE(PlayUntil([&] { return countdown->Timer < 3.4f; }, 2));
    Shot("countdown-3");
    ASSERT_TRUE(countdown->countDown->activeInHierarchy());
    EXPECT_EQ(countdown->TimerText->text, "3");
    // At 3.4 s left 1.6 of the ring's four seconds are gone: its right side is red, its left half not yet.
    const Vec2 centre = countdown->countDown->transform().position().xy();
    const SDL_Point right = CanvasPixel(centre + Vec2{48, 0});
    const SDL_Point left = CanvasPixel(centre + Vec2{-48, 0});
    EXPECT_TRUE(Near(Pixel(right.x, right.y), 0xff, 0x52, 0x52, 40)) << "the ring's filled half";
    EXPECT_FALSE(Near(Pixel(left.x, left.y), 0xff, 0x52, 0x52, 60)) << "the ring's empty half";
    // The bold white seconds at the disc's centre.
    int white = 0;
    const SDL_Point c = CanvasPixel(centre);
    for (int dy = -20; dy <= 20; ++dy)
        for (int dx = -15; dx <= 15; ++dx)
            if (Near(Pixel(c.x + dx, c.y + dy), 255, 255, 255, 30)) ++white;
    EXPECT_GT(white, 40) << "no number on the countdown";
}

TEST_F(PresentationWindowTest, AWinShowersColouredPaperForAFewSeconds) {
    Start(2, kOneFight);
    GameController* gc = GameController::Instance();
    RoomTower* room = gc->CurrentLevelMap()->visitTower()->slots[0];
    DragHeroInto(room);
    ASSERT_TRUE(PlayUntil([&] { return gc->Outcome() != EGameState::None; }, 20));
    ASSERT_EQ(gc->Outcome(), EGameState::Win);
    Play(1.2);
    Shot("win-paper");
    ConfettiRain* rain = gc->firePaper->GetComponent<ConfettiRain>();
    ASSERT_NE(rain, nullptr);
    // Most paper pieces in view are drawn in their own colour (a few lie under others).
    int inView = 0, seen = 0;
    for (const ConfettiRain::Piece& p : rain->Pieces()) {
        if (!p.object->activeSelf()) continue;
        const Vec2 at = p.object->transform().position().xy();
        if (std::abs(at.x) > 250 || std::abs(at.y) > 460) continue;
        ++inView;
        const SDL_Point px = CanvasPixel(at);
        const Color want = p.image->color;
        if (Near(Pixel(px.x, px.y), static_cast<int>(want.r * 255), static_cast<int>(want.g * 255),
                 static_cast<int>(want.b * 255), 40))
            ++seen;
    }
    EXPECT_GT(inView, 20);
    EXPECT_GT(seen, inView * 2 / 3);
    ASSERT_TRUE(PlayUntil([&] { return rain->FallingCount() == 0; }, 6)) << "the paper kept falling";
}

TEST_F(PresentationWindowTest, TheSkyStaysBehindTheCameraWhenItMovesToTheNextTower) {
    constexpr const char* kTwoTowers =
        R"({"condition":"KillAll","homeTower":{"rooms":[{"actors":[{"kind":"Hero","power":20}]}]},)"
        R"("enemyTowers":[{"rooms":[{"actors":[{"kind":"EnemyMelee","power":5}]}]},)"
        R"({"rooms":[{"actors":[{"kind":"EnemyMelee","power":6}]}]}]})";
    Start(2, kTwoTowers);
    GameController* gc = GameController::Instance();
    const float restingX = Camera::main()->transform().position().x;
    DragHeroInto(gc->CurrentLevelMap()->visitTower()->slots[0]);
    // The first tower falls and the camera travels on, a whole tower's width, to stop between the two.
    auto x = [] { return Camera::main()->transform().position().x; };
    ASSERT_TRUE(PlayUntil([&] { return x() > restingX + 2; }, 20)) << "the camera never moved on";
    for (float before = restingX, tries = 0; before != x() && tries < 100; ++tries) {
        before = x();
        Play(0.1);
    }
    ASSERT_GT(x(), restingX + 5);
    Shot("next-tower");
    // Down the view's right edge, above the towers, the backdrop's sky is drawn, not the empty clear colour.
    const Color clear = Camera::main()->backgroundColor;
    for (int y = 150; y <= 450; y += 50) {
        const SDL_Color c = Pixel(530, y);
        EXPECT_FALSE(Near(c, static_cast<int>(clear.r * 255), static_cast<int>(clear.g * 255),
                          static_cast<int>(clear.b * 255), 12))
            << "nothing drawn behind the sky at y " << y;
    }
}

// A level whose tower is taller than the view is seen whole: the view widens until the roof
// clears the quest line, while the ground stays where it is on screen.
TEST_F(PresentationWindowTest, ATallTowerIsSeenWholeWithTheGroundWhereItWas) {
    auto level = [](int rooms) {
        std::string text = R"({"condition":"KillAll","homeTower":{"rooms":[{"actors":[{"kind":"Hero","power":2}]}]},)"
                           R"("enemyTowers":[{"rooms":[)";
        for (int i = 0; i < rooms; ++i)
            text += std::string(i ? "," : "") + R"({"actors":[{"kind":"EnemyMelee","power":50}]})";
        return text + "]}]}";
    };
    struct Seen {
        float groundY, roofY, size;
    };
    // Both files are served before the first opens (the game fetches the next level ahead).
    for (const auto& [index, rooms] : {std::pair{2, 2}, std::pair{3, 6}}) {
        registered.push_back(DataBridge::Address(index));
        Addressables::RegisterText(registered.back(), level(rooms));
    }
    auto open = [&](int index) {
        Start(index);
        GameController* gc = GameController::Instance();
        VisitTower* tower = gc->CurrentLevelMap()->visitTower();
        const Camera* cam = Camera::main();
        return Seen{cam->WorldToScreenPoint(tower->transform().position()).y,
                    cam->WorldToScreenPoint({0, tower->RoofTop(), 0}).y, cam->orthographicSize};
    };
    const Seen low = open(2);
    Shot("tower-2-rooms");
    const Seen tall = open(3);
    Shot("tower-6-rooms");
    const float height = Camera::ScreenSize().y;
    EXPECT_LT(low.roofY, height * 0.9f);
    EXPECT_GT(tall.size, low.size) << "the view did not widen for the tall tower";
    EXPECT_LE(tall.roofY, height * 0.9f + 1) << "the roof is under the quest line";
    EXPECT_GT(tall.roofY, height * 0.8f) << "the view widened more than the tower needs";
    EXPECT_NEAR(tall.groundY, low.groundY, 1) << "the ground moved on screen";
}
