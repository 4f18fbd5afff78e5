// Thanksgiving turkeys in a level played headless: a struck foe's turkey is
// counted on the shown total at once and committed only by a win; a loss or a
// replay drops it at the next level load; outside the season units lose their
// turkeys when they are created.
#include "content/LevelTemplate.h"
#include "data/Data.h"
#include "events/TGDatas.h"
#include "events/TGTurkey.h"
#include "level/LevelTestKit.h"
#include "platform/Clock.h"

namespace {

// Fixes the clock for one scope. The destructor brings the real clock back even when a failed
// ASSERT leaves the test early, which plain TEST cases without a fixture need.
struct ClockAt {
    explicit ClockAt(vd::DateTime at) { vd::Clock::SetFixed(at); }
    ~ClockAt() { vd::Clock::UseReal(); }
};

const vd::DateTime kInSeason = vd::DateTime::Of(2022, 2, 1, 12);

// Counts the units in the rooms of the visited tower that still have a turkey among their child
// objects. A unit counts once at most.
int Turkeys(kit::Game& g) {
    int n = 0;
    for (RoomTower* room : g.visit()->slots)
        for (Unit* u : room->units)
            if (u->gameObject().GetComponentInChildren<TGTurkey>(true)) ++n;
    return n;
}

// Follows both totals through a won level. The load sets the shown total to the committed 5; the
// two foes raise it to 6 and then 7, while the committed total stays at 5 until the win makes it
// 7.
TEST(Turkeys, ALevelsTurkeysCountOnTheCounterAtOnceAndAreKeptByAWin) {
    ClockAt clock(kInSeason);
    kit::Game g(kit::Level(10, {"[{\"actors\":[" + kit::Enemy("EnemyMelee", 3, ",\"turkey\":true") +
                                "]},{\"actors\":[" + kit::Enemy("EnemyMelee", 4, ",\"turkey\":true") + "]}]"}));
    Data::Set(keys::TotalTurkey, 5);
    // The total was changed after the game had been built, so the level is loaded once more to
    // carry the 5 over to the counter.
    g.gc()->LoadLevel(0);  // the level load brings the shown total back to the committed one
    g.level.WaitForControl();
    EXPECT_EQ(Data::Get(keys::TotalTurkeyText), 5);
    ASSERT_EQ(Turkeys(g), 2);
    g.Move(0);
    g.level.WaitForControl();
    EXPECT_EQ(Data::Get(keys::TotalTurkeyText), 6);
    EXPECT_EQ(Data::Get(keys::TotalTurkey), 5);
    g.Move(1);
    g.level.WaitForControl();
    ASSERT_EQ(g.level.Result(), "win");
    EXPECT_EQ(Data::Get(keys::TotalTurkeyText), 7);
    EXPECT_EQ(Data::Get(keys::TotalTurkey), 7);
}

// Runs the same level twice. After one turkey the player either replays or loses to the foe of 50,
// and both totals must end where they began.
TEST(Turkeys, ALossOrAReplayDropsTheLevelsTurkeysAtTheNextLoad) {
    ClockAt clock(kInSeason);
    for (bool replay : {false, true}) {
        SCOPED_TRACE(replay ? "replay" : "loss");
        kit::Game g(kit::Level(10, {"[{\"actors\":[" + kit::Enemy("EnemyMelee", 3, ",\"turkey\":true") +
                                    "]},{\"actors\":[" + kit::Enemy("EnemyMelee", 50) + "]}]"}));
        g.level.WaitForControl();
        // Read and not assumed to be zero, so the check does not depend on what the pass before
        // left behind.
        const int committed = Data::Get(keys::TotalTurkey);
        g.Move(0);
        g.level.WaitForControl();
        EXPECT_EQ(Data::Get(keys::TotalTurkeyText), committed + 1);
        if (replay) {
            // A replay loads the level by itself, while after a loss the test has to load it.
            g.gc()->OnReplayLevel();
        } else {
            g.Move(1);
            g.level.WaitForControl();
            ASSERT_EQ(g.level.Result(), "lose");
            g.gc()->LoadLevel(0);
        }
        g.Run(0.5);
        EXPECT_EQ(Data::Get(keys::TotalTurkey), committed);
        EXPECT_EQ(Data::Get(keys::TotalTurkeyText), committed);
    }
}

// The level asks for a turkey, but on 1 June none is left on the unit, so even a win commits
// nothing.
TEST(Turkeys, OutsideTheSeasonUnitsLoseTheirTurkeysWhenCreated) {
    ClockAt clock(vd::DateTime::Of(2022, 6, 1));
    kit::Game g(kit::Level(10, {"[{\"actors\":[" + kit::Enemy("EnemyMelee", 3, ",\"turkey\":true") + "]}]"}));
    g.Run(0.1);
    EXPECT_EQ(Turkeys(g), 0);
    g.Move(0);
    g.level.WaitForControl();
    EXPECT_EQ(g.level.Result(), "win");
    EXPECT_EQ(Data::Get(keys::TotalTurkey), 0);
}

// The rule is enforced when the level is parsed, and the message must mention the turkey. The
// goblin shows that the same field is accepted on a foe.
TEST(Turkeys, OnlyFoesMayCarryATurkey) {
    const std::string bad =
        kit::Level(10, {"[{\"actors\":[{\"kind\":\"Princess\",\"turkey\":true}]}]"}, "SavePrincess");
    auto refused = LevelTemplate::Parse(bad, "Level1.json");
    EXPECT_FALSE(refused);
    EXPECT_NE(refused.error().find("turkey"), std::string::npos) << refused.error();
    auto read = LevelTemplate::Parse(
        kit::Level(10, {"[{\"actors\":[" + kit::Enemy("EnemyGoblin", 3, ",\"turkey\":true") + "]}]"}), "Level1.json");
    EXPECT_TRUE(read) << read.error();
}

}  // namespace
