// When the player may drag the hero: the real game scene with its end screens,
// played with the scripted pointer. The hero stays put while the level fades
// in, through the whole next-level transition, and under an open popup; the
// popups never switch on input the level flow has switched off.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Player.h"
#include "content/DataBridge.h"
#include "data/Data.h"
#include "data/ResourcesController.h"
#include "flow/EndScreens.h"
#include "flow/GameController.h"
#include "flow/GameScene.h"
#include "flow/LevelPopupSet.h"
#include "flow/LevelRoot.h"
#include "flow/SlicerTrail.h"
#include "level/LevelMap.h"
#include "level/RoomTower.h"
#include "level/Tower.h"
#include "platform/Addressables.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/GameHost.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/Log.h"
#include "platform/PointerInput.h"
#include "platform/SceneManager.h"
#include "platform/Singleton.h"
#include "tools/HeadlessLevel.h"

namespace {

// The hero (20) against one weak enemy in each of `towers` enemy towers.
std::string Fights(const std::string& extra = "", int towers = 1) {
    std::string enemyTowers;
    for (int i = 0; i < towers; ++i)
        enemyTowers += std::string(i ? "," : "") + R"({"rooms":[{"actors":[{"kind":"EnemyMelee","power":5}]}]})";
    return R"({"condition":"KillAll",)" + extra +
           R"("homeTower":{"rooms":[{"actors":[{"kind":"Hero","power":20}]}]},)" + R"("enemyTowers":[)" + enemyTowers +
           "]}";
}

struct LevelTouch : ::testing::Test {
    std::unique_ptr<HeadlessLevel> level;
    LevelPopupSet* popups = nullptr;
    std::vector<std::string> served;

    // `testBuild`: the configuration of a test build, whose screen fades are instant.
    void Begin(bool testBuild) {
        vd::Log::SetEcho(false);
        auto read = ResourcesController::ReadCatalogues("");
        ASSERT_TRUE(read) << read.error();
        auto& set = *read;
        set->config.EnableTest = testBuild;
        ResourcesController::UseCatalogues(std::move(set));
        level = std::make_unique<HeadlessLevel>();
        popups = LevelPopupSet::Install();
    }
    void TearDown() override {
        vd::Singletons::ResetAll();
        level.reset();
        for (const std::string& a : served) vd::Addressables::Unregister(a);
        ResourcesController::UseCatalogues(nullptr);
    }
    void Serve(int index, const std::string& text) {
        served.push_back(DataBridge::Address(index));
        vd::Addressables::RegisterText(served.back(), text);
    }
    // Opens the game scene on `index` and returns once its towers are installed.
    void Open(int index) {
        Data::Set(keys::CurrentLevel, index);
        GameScene::Register(level->host());
        vd::SceneManager::LoadScene(GameScene::kName);
        ASSERT_TRUE(RunUntil([&] { return gc() && gc()->CurrentLevelMap() && hero(); }, 5));
    }
    GameController* gc() { return GameController::Instance(); }
    Player* hero() { return gc() ? gc()->GetPlayer() : nullptr; }
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        return level->host().RunUntil(done, seconds, level->dt());
    }
    // Drags the hero onto the enemy tower's first room as a player would; true when it left its room.
    bool TryDrag() {
        LevelMap* map = gc() ? gc()->CurrentLevelMap() : nullptr;
        VisitTower* vt = map ? map->visitTower() : nullptr;
        Player* p = hero();
        if (!vt || vt->slots.empty() || !p) {
            level->host().Step(level->dt());
            return false;
        }
        RoomTower* target = vt->slots[0];
        RoomTower* before = p->ParentRoom();
        // Not standing ready (still falling in, fighting), or already in the room it has just won.
        if (p->Turn() != ETurn::Drag || before == target) {
            level->host().Step(level->dt());
            return false;
        }
        // A quick flick, so that tries come often.
        level->pointer().PressWorld(p->transform().position());
        level->pointer().MoveToWorld(target->transform().position(), 4);
        level->pointer().Release();
        level->host().RunFor(0.1, level->dt());
        return p->ParentRoom() != before;
    }
    void Click(const vd::GameObject& button) {
        level->pointer().Press(vd::Canvas::CanvasToScreen(button.transform().position().xy()));
        level->pointer().Release();
    }
};

TEST_F(LevelTouch, TheHeroStaysPutWhileTheLevelFadesIn) {
    Begin(false);
    Serve(2, Fights());
    Open(2);
    vd::Image* overlay = gc()->overlay;
    ASSERT_TRUE(RunUntil([&] { return hero()->Turn() == ETurn::Drag; }, 0.5)) << "the hero never landed";
    // Each try is a whole drag (press, a dozen frames of moving, release) made while the screen is dark.
    int tries = 0;
    while (overlay->gameObject().activeSelf() && overlay->color.a > 0.7f) {
        ASSERT_EQ(hero()->Turn(), ETurn::Drag);
        EXPECT_FALSE(TryDrag()) << "dragged while the screen was " << overlay->color.a * 100 << "% black";
        ++tries;
    }
    EXPECT_GE(tries, 2);
    ASSERT_TRUE(RunUntil([&] { return !overlay->gameObject().activeSelf(); }, 1));
    EXPECT_TRUE(gc()->IsTouchInputEnabled());
    EXPECT_TRUE(TryDrag()) << "the hero is not draggable once the level is in view";
}

// While the hero is held, the slicing cursor is at the finger with its streak along the way
// the finger came; letting go hides it.
TEST_F(LevelTouch, TheSlicingCursorFollowsTheFingerWithAStreakWhileTheHeroIsHeld) {
    Begin(true);
    Serve(2, Fights());
    Open(2);
    ASSERT_TRUE(RunUntil([&] { return gc()->IsTouchInputEnabled() && hero()->Turn() == ETurn::Drag; }, 3));
    vd::GameObject* slicer = gc()->slicer;
    ASSERT_NE(slicer, nullptr);
    EXPECT_FALSE(slicer->activeSelf());
    const vd::Vec3 from = hero()->transform().position();
    const vd::Vec3 to = gc()->CurrentLevelMap()->visitTower()->slots[0]->transform().position();
    level->pointer().PressWorld(from);
    level->pointer().MoveToWorld({(from.x + to.x) / 2, from.y + 1, 0}, 12);
    ASSERT_TRUE(slicer->activeSelf());
    vd::Camera* cam = vd::Camera::main();
    const vd::Vec3 finger = cam->ScreenToWorldPoint(
        {vd::PointerInput::Current()->position().x, vd::PointerInput::Current()->position().y, 0});
    EXPECT_NEAR(slicer->transform().position().x, finger.x, 0.05f);
    EXPECT_NEAR(slicer->transform().position().y, finger.y, 0.05f);
    auto* trail = slicer->GetComponent<SlicerTrail>();
    ASSERT_NE(trail, nullptr);
    const auto& marks = trail->Marks();
    ASSERT_FALSE(marks.empty());
    // The marks lie back along the way the finger came, each further from it and fainter.
    for (size_t i = 1; i < marks.size(); ++i) {
        EXPECT_LE(marks[i]->transform().position().x, marks[i - 1]->transform().position().x + 1e-4f);
        EXPECT_LT(marks[i]->color.a, marks[i - 1]->color.a);
    }
    EXPECT_LT(marks.back()->transform().position().x, finger.x - 0.1f) << "the streak has a length";
    level->pointer().MoveToWorld(to, 6);
    level->pointer().Release();
    level->host().Step(level->dt());
    EXPECT_FALSE(slicer->activeSelf());
}

// Continue on the win screen, to a level that opens with a camera move (up its tower, or
// across from its second tower): the hero cannot be dragged from the press on "continue"
// until that move hands control over. With the screen fades of a test build (instant) the
// popups' dismissal is all that stands between the press and the next level's opening.
struct Transition {
    const char* name;
    bool testBuild;
    const char* extra;
    int towers;
};

void PrintTo(const Transition& t, std::ostream* os) { *os << t.name; }

class NextLevelTouch : public LevelTouch, public ::testing::WithParamInterface<Transition> {};

TEST_P(NextLevelTouch, TheHeroStaysPutFromContinueUntilTheOpeningEnds) {
    const Transition& t = GetParam();
    Begin(t.testBuild);
    Serve(2, Fights());
    Serve(3, Fights(t.extra, t.towers));
    Open(2);
    ASSERT_TRUE(RunUntil([&] { return gc()->IsTouchInputEnabled(); }, 5));
    ASSERT_TRUE(TryDrag());
    ASSERT_TRUE(RunUntil([&] { return gc()->Outcome() != EGameState::None; }, 20));
    ASSERT_EQ(gc()->Outcome(), EGameState::Win);
    WinPopup* win = popups->popups->Get<WinPopup>();
    ASSERT_TRUE(RunUntil([&] { return win->tapToContinueButton->activeInHierarchy(); }, 10));

    Click(*win->tapToContinueButton);
    ASSERT_FALSE(win->gameObject().activeSelf());
    // The opening is over once its camera has moved away, come back to rest and the level
    // has switched input on.
    bool cameraMoved = false;
    int tries = 0;
    while (!(cameraMoved && gc()->IsTouchInputEnabled())) {
        ASSERT_LT(tries, 600) << "the next level never became playable";
        EXPECT_FALSE(TryDrag()) << "dragged during the transition, try " << tries;
        const vd::Vec3 cam = vd::Camera::main()->transform().position();
        cameraMoved = cameraMoved ||
                      (gc()->root->LevelIndex() == 3 && vd::Vec3::Distance(cam, gc()->positionCameraOrigin) > 0.5f);
        ++tries;
    }
    EXPECT_EQ(gc()->root->LevelIndex(), 3);
    EXPECT_EQ(gc()->GameState, EGameState::Playing);
    EXPECT_TRUE(TryDrag()) << "the hero is not draggable once the opening has ended";
}

INSTANTIATE_TEST_SUITE_P(Openings, NextLevelTouch,
                         ::testing::Values(Transition{"Vertical", false, R"("cameraMoveDuration":1.5,)", 1},
                                           Transition{"VerticalTestBuild", true, R"("cameraMoveDuration":1.5,)", 1},
                                           Transition{"SecondTower", false, "", 2},
                                           Transition{"SecondTowerTestBuild", true, "", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelTouch, PopupsHoldTouchOffOnlyWhileOpenAndNeverOverrideTheLevel) {
    Begin(false);
    Serve(2, Fights());
    Open(2);
    ASSERT_TRUE(RunUntil([&] { return gc()->IsTouchInputEnabled(); }, 5));
    // Open over a playable level: off, and back on when it closes.
    popups->ShowLose();
    EXPECT_FALSE(gc()->IsTouchInputEnabled());
    EXPECT_FALSE(TryDrag());
    popups->DismissAll();
    EXPECT_TRUE(gc()->IsTouchInputEnabled());
    // Opened and closed while the level holds input off: it stays off.
    gc()->SetEnableTouchInput(false);
    popups->ShowLose();
    popups->DismissAll();
    EXPECT_FALSE(gc()->IsTouchInputEnabled());
    // The level switching input on under an open popup waits for the popup to close.
    popups->ShowLose();
    gc()->SetEnableTouchInput(true);
    EXPECT_FALSE(gc()->IsTouchInputEnabled());
    popups->DismissAll();
    EXPECT_TRUE(gc()->IsTouchInputEnabled());
    EXPECT_TRUE(TryDrag());
}

}  // namespace
