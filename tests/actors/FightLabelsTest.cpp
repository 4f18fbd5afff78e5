// The power numbers stay readable when the hero walks up to its target: at no
// frame of the meeting and the fight does another number in the room touch the
// hero's, whatever their lengths, and neither leaves the room (onto its roof).
#include <gtest/gtest.h>

#include <cmath>

#include "../level/LevelTestKit.h"
#include "actors/FightLabels.h"
#include "actors/Player.h"
#include "level/RoomTower.h"
#include "level/Unit.h"
#include "platform/Graphics.h"

namespace {
// The hero sent into the first room of the enemy tower, where the enemy's number stands at `rest`.
struct Meeting {
    RoomTower* room = nullptr;
    vd::Text* theirs = nullptr;
    vd::Vec3 rest{};
};
void SendTheHeroToTheEnemy(kit::Game& g, Meeting& m) {
    ASSERT_TRUE(g.level.WaitForControl(20));
    m.room = g.visit()->slots.at(0);
    Unit* enemy = nullptr;
    for (Unit* u : m.room->units)
        if (u->Type() == EUnitType::Enemy) enemy = u;
    ASSERT_NE(enemy, nullptr);
    m.theirs = enemy->TxtDamage();
    ASSERT_NE(m.theirs, nullptr);
    m.rest = m.theirs->transform().localPosition();
    const vd::Vec3 to = m.room->transform().position();
    g.level.DragHeroTo(to.x, to.y);
}
}  // namespace

TEST(FightLabels, NumbersNeverTouchWhileTheFightersMeet) {
    struct Case {
        int hero, enemy;
        const char* kind;
    };
    // The enemy stands near the room's left side, where the hero lands (as level 1's goblin).
    for (const Case c : {Case{10, 4, "EnemyGoblin"}, Case{29, 28, "EnemyMelee"}, Case{1200, 999, "EnemyMelee"}}) {
        SCOPED_TRACE(std::to_string(c.hero) + " against " + std::to_string(c.enemy));
        kit::Game g(kit::Level(c.hero, {"[{\"actors\":[" + kit::Enemy(c.kind, c.enemy, ",\"x\":-40") + "]}]"}));
        Meeting m;
        ASSERT_NO_FATAL_FAILURE(SendTheHeroToTheEnemy(g, m));
        RoomTower* room = m.room;
        vd::Text* theirs = m.theirs;
        const vd::Vec3 rest = m.rest;
        int moved = 0;
        const auto [lo, hi] = FightLabels::InnerRange(*room);
        // Never higher than the enemy's number stands: a number lifted in the top room stands on the roof.
        const float top = theirs->transform().position().y + 1e-3f;
        const auto inside = [&](const vd::Text& t) {
            const FightLabels::Box b = FightLabels::BoxOf(t);
            const float halfText =
                t.fontSize * std::fabs(t.transform().lossyScale().x) * 0.62f * static_cast<float>(t.text.size()) / 2;
            return b.centre.x - halfText >= lo - 1e-3f && b.centre.x + halfText <= hi + 1e-3f;
        };
        for (int frame = 0; frame < 600 && !g.level.Ended(); ++frame) {
            g.level.host().Step(g.level.dt());
            vd::Text* mine = g.hero()->TxtDamage();
            if (g.hero()->ParentRoom() != room || !mine || !mine->gameObject().activeInHierarchy()) continue;
            // Once beaten, the enemy's number flies into the hero's: that meeting is meant.
            if (!theirs->gameObject().activeInHierarchy() || theirs->transform().parent() == &g.hero()->transform())
                continue;
            EXPECT_FALSE(FightLabels::BoxOf(*mine).Overlaps(FightLabels::BoxOf(*theirs)))
                << "frame " << frame << ": \"" << mine->text << "\" touches \"" << theirs->text << "\"";
            const bool away = !(theirs->transform().localPosition() == rest);
            EXPECT_TRUE((!away || inside(*theirs)) && theirs->transform().position().y <= top)
                << "frame " << frame << ": \"" << theirs->text << "\" left the room";
            moved += away;
        }
        EXPECT_GT(moved, 0) << "the fighters never came close enough for their numbers to meet";
        EXPECT_TRUE(g.level.Ended());
    }
}

// A moved number goes back to its own place as soon as it no longer meets the hero's (here the
// hero's number is hidden for a frame), and moves again when the hero's shows again.
TEST(FightLabels, AMovedNumberGoesBackWhenTheHerosIsHiddenAndMovesAgainWhenItShows) {
    kit::Game g(kit::Level(29, {"[{\"actors\":[" + kit::Enemy("EnemyMelee", 28, ",\"x\":-40") + "]}]"}));
    Meeting m;
    ASSERT_NO_FATAL_FAILURE(SendTheHeroToTheEnemy(g, m));
    vd::Text* theirs = m.theirs;
    const vd::Vec3 rest = m.rest;
    const auto lifted = [&] { return !(theirs->transform().localPosition() == rest); };
    int frame = 0;
    for (; frame < 600 && !g.level.Ended() && !lifted(); ++frame) g.level.host().Step(g.level.dt());
    ASSERT_TRUE(lifted()) << "the numbers never met";
    vd::Text* mine = g.hero()->TxtDamage();
    ASSERT_NE(mine, nullptr);
    mine->gameObject().SetActive(false);
    g.level.host().Step(g.level.dt());
    EXPECT_EQ(theirs->transform().localPosition(), rest) << "still lifted with the hero's number hidden";
    mine->gameObject().SetActive(true);
    g.level.host().Step(g.level.dt());
    if (theirs->transform().parent() != &g.hero()->transform() && theirs->gameObject().activeInHierarchy()) {
        EXPECT_TRUE(lifted()) << "not moved again when the hero's number showed";
        EXPECT_FALSE(FightLabels::BoxOf(*mine).Overlaps(FightLabels::BoxOf(*theirs)));
    }
}
