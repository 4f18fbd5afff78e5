// The tutorial's panels find a place clear of the towers' walls, roofs and flags,
// of the quest line and of each other: the placement on its own, and the
// campaign's tutorial levels played headless, read from the scene's rectangles.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "actors/OnboardingPanel.h"
#include "flow/GameController.h"
#include "level/LevelMap.h"
#include "level/RoomTower.h"
#include "level/Tower.h"
#include "platform/Camera.h"
#include "platform/GameHost.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/Random.h"
#include "tools/HeadlessLevel.h"

namespace {
using Box = OnboardingPanel::Box;

TEST(OnboardingPanelPlace, NearItsTargetClearOfTowersOrNowhere) {
    const Box view{-5, -8, 5, 8};
    const Box tower{1, -8, 5, 7};  // a tall tower on the right leaves a column on the left
    const std::vector<vd::Vec2> wideThenNarrow{{8, 1}, {4, 2}};
    struct Case {
        const char* what;
        std::vector<Box> obstacles;
        std::optional<vd::Vec2> target;
        bool fits;
        size_t size;
    } cases[] = {
        {"open view, target low: the wide panel just above it", {}, vd::Vec2{0, -4}, true, 0},
        {"beside a tall tower: the narrow panel in the free column", {tower}, vd::Vec2{3, 0}, true, 1},
        {"no target: along the top", {}, std::nullopt, true, 0},
        {"a view filled by towers: nowhere", {{-5, -8, 0.5f, 8}, tower}, vd::Vec2{0, 0}, false, 0},
    };
    for (const Case& c : cases) {
        const auto placed = OnboardingPanel::Place(wideThenNarrow, c.target, view, c.obstacles);
        ASSERT_EQ(placed.has_value(), c.fits) << c.what;
        if (!placed) continue;
        const Box& b = placed->first;
        EXPECT_EQ(placed->second, c.size) << c.what;
        EXPECT_GE(b.left, view.left - 1e-3f) << c.what;
        EXPECT_LE(b.right, view.right + 1e-3f) << c.what;
        EXPECT_LE(b.top, view.top + 1e-3f) << c.what;
        EXPECT_GE(b.bottom, view.bottom - 1e-3f) << c.what;
        for (const Box& o : c.obstacles) EXPECT_FALSE(b.Overlaps(o)) << c.what;
        if (c.target) {
            // Over the target, or at least level with it, and close.
            EXPECT_GE(b.top, c.target->y) << c.what;
            EXPECT_LT(b.bottom - c.target->y, 1.5f) << c.what;
        } else {
            EXPECT_NEAR(b.top, view.top, 0.1f) << c.what;
        }
    }
}

TEST(OnboardingPanelPlace, ItsArrowPassesClearOfThePanelsShownBefore) {
    const Box view{-5, -8, 5, 8};
    const Box tower{-1, -8, 1, -2.5f};
    const Box shown{-2, -2.2f, 2, -1.2f};  // a panel over the tower, its arrow down to the tower
    const OnboardingPanel::Line shownArrow{{0, -1.7f}, {-0.5f, -3}};
    const vd::Vec2 target{0.5f, -3};
    const auto placed = OnboardingPanel::Place({{2, 1}}, target, view, {tower, shown}, {shown}, {shownArrow});
    ASSERT_TRUE(placed);
    const Box& b = placed->first;
    const vd::Vec2 mid{(b.left + b.right) / 2, (b.bottom + b.top) / 2};
    EXPECT_FALSE(OnboardingPanel::Crosses(shown, mid, target)) << "its arrow runs under the other panel";
    EXPECT_FALSE(OnboardingPanel::Crosses(b, shownArrow.from, shownArrow.to)) << "it covers the other arrow";
    // Without the panel shown before, the best place is right over the target, where that panel stands.
    const auto alone = OnboardingPanel::Place({{2, 1}}, target, view, {tower});
    ASSERT_TRUE(alone);
    EXPECT_TRUE(alone->first.Overlaps(shown));
}

// Every panel on screen lies under the quest line, inside the view, and over no tower or other panel.
void ExpectPanelsClear(const std::string& when) {
    const auto view = OnboardingPanel::FreeView();
    ASSERT_TRUE(view) << when;
    const std::vector<Box> towers = OnboardingPanel::Towers();
    ASSERT_FALSE(towers.empty()) << when;
    std::vector<Box> seen;
    for (OnboardingPanel* p : OnboardingPanel::Shown()) {
        const auto box = p->Placed();
        if (!box) continue;
        const std::string name = when + ": " + p->gameObject().name;
        EXPECT_LE(box->top, view->top + 1e-3f) << name << " crosses the quest line";
        EXPECT_GE(box->left, view->left - 1e-3f) << name;
        EXPECT_LE(box->right, view->right + 1e-3f) << name;
        for (const Box& t : towers) EXPECT_FALSE(box->Overlaps(t)) << name << " lies over a tower";
        if (!p->betweenA.empty()) continue;  // the ">" stands in the gap between its two panels
        for (const Box& s : seen) EXPECT_FALSE(box->Overlaps(s)) << name << " lies over another panel";
        seen.push_back(*box);
    }
}

// The campaign's own level file (another test may have served other text at the level's address).
std::string CampaignLevel(int number) {
    std::ifstream in(vd::Paths::Asset("levels/Level" + std::to_string(number) + ".json"));
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int ShownCount() {
    int n = 0;
    for (OnboardingPanel* p : OnboardingPanel::Shown()) n += p->Placed() ? 1 : 0;
    return n;
}

TEST(OnboardingPanelInLevel, AnArrowReachesItsTargetFromAPanelKeptFarFromIt) {
    // The first level's "Your power" stands clear of the towers while the hero it points at is
    // inside the enemy tower: its arrow must reach the hero, not stop in the sky between.
    vd::Log::SetEcho(false);
    vd::Random::Seed(7);
    HeadlessLevel level;
    ASSERT_TRUE(level.Load(0, CampaignLevel(1)).ok());
    level.host().RunFor(2, level.dt());
    const vd::Vec3 room = level.controller()->CurrentLevelMap()->visitTower()->slots[1]->transform().position();
    level.DragHeroTo(room.x, room.y);
    level.host().RunFor(2.2, level.dt());
    const OnboardingPanel* power = nullptr;
    for (OnboardingPanel* p : OnboardingPanel::Shown())
        if (p->gameObject().name == "TextBackgroundHero") power = p;
    ASSERT_NE(power, nullptr);
    ASSERT_NE(power->target, nullptr);
    vd::Transform* pointer = power->transform().Find("Pointer");
    ASSERT_NE(pointer, nullptr);
    const vd::Vec3 base = pointer->position(), aim = power->target->position();
    const float toTarget = std::hypot(aim.x + power->aim.x - base.x, aim.y + power->aim.y - base.y);
    const float length =
        pointer->gameObject().GetComponent<vd::RectTransform>()->sizeDelta.y * power->transform().localScale().x;
    EXPECT_GT(toTarget, 1.5f) << "the panel stands near its target: nothing to show here";
    EXPECT_NEAR(length, toTarget, 0.6f) << "the arrow stops short of the hero";
}

TEST(OnboardingPanelInLevel, TheCampaignsTutorialsStayClearOfRoofsAndTheQuestLine) {
    vd::Log::SetEcho(false);
    vd::Random::Seed(7);
    {
        // The first level: the drag hint, then the power numbers explained after the first drop.
        HeadlessLevel level;
        ASSERT_TRUE(level.Load(0, CampaignLevel(1)).ok());
        level.host().RunFor(2, level.dt());
        ASSERT_EQ(ShownCount(), 1);
        ExpectPanelsClear("level 1, drag");
        LevelMap* map = level.controller()->CurrentLevelMap();
        const vd::Vec3 room = map->visitTower()->slots[1]->transform().position();
        level.DragHeroTo(room.x, room.y);
        level.host().RunFor(2.2, level.dt());
        // Your power, beat smaller numbers, a bigger number wins (the ">" only when the first two stand side by side).
        EXPECT_GE(ShownCount(), 3);
        ExpectPanelsClear("level 1, power numbers");
    }
    for (const char* language : {"en", "de", "fr"}) {
        // The third level: one tap hint per drop, in a tower that reaches up to the quest line,
        // with the longer texts of the other languages too.
        HeadlessLevel level;
        ASSERT_TRUE(vd::Localization::SetCurrentLanguage(language));
        ASSERT_TRUE(level.Load(2, CampaignLevel(3)).ok());
        for (int step = 0; step < 3; ++step) {
            const std::string when = std::string("level 3 (") + language + "), step " + std::to_string(step + 1);
            ASSERT_TRUE(level.WaitForControl()) << when;
            level.host().RunFor(0.5, level.dt());
            ASSERT_EQ(ShownCount(), 1) << when;
            ExpectPanelsClear(when);
            const int hints[] = {1, 0, 1};
            ASSERT_TRUE(level.Move(hints[step]).ok());
        }
    }
}

TEST(OnboardingPanelInLevel, OnATallPhoneTheDragHintStaysOnScreen) {
    // A 390 x 844 phone shows less of the world on each side than the 540 x 960 the levels are
    // laid out for: the first level's drag hint used to run off the left edge there.
    vd::Log::SetEcho(false);
    vd::Random::Seed(7);
    {
        HeadlessLevel level;  // it lays the level out for 540 x 960: the phone comes after
        vd::Camera::SetScreenSize({390, 844});
        ASSERT_TRUE(level.Load(0, CampaignLevel(1)).ok());
        level.host().RunFor(2, level.dt());
        ASSERT_EQ(ShownCount(), 1);
        const vd::Camera* cam = vd::Camera::main();
        ASSERT_NE(cam, nullptr);
        const float halfWidth = cam->orthographicSize * 390.0f / 844.0f, x = cam->transform().position().x;
        for (OnboardingPanel* p : OnboardingPanel::Shown()) {
            const auto box = p->Placed();
            ASSERT_TRUE(box);
            EXPECT_GE(box->left, x - halfWidth) << p->gameObject().name << " runs off the left edge";
            EXPECT_LE(box->right, x + halfWidth) << p->gameObject().name << " runs off the right edge";
        }
        ExpectPanelsClear("level 1 on a tall phone");
    }
    vd::Camera::SetScreenSize({540, 960});
}

}  // namespace
