// The hero's number at the edge of its range: additions and multiplying orbs hold it at
// the cap instead of wrapping it negative, and a hero held there still beats every enemy
// a level file may hold.
#include "level/LevelTestKit.h"

namespace {

std::string Room(const std::string& actors, const std::string& items = "") {
    return "{\"actors\":[" + actors + "],\"items\":[" + items + "]}";
}

struct Growth {
    const char* name;
    std::string firstRoom;
};

class PowerAtTheCap : public ::testing::TestWithParam<Growth> {};

TEST_P(PowerAtTheCap, SaturatesAndStillBeatsTheLastEnemy) {
    const std::string strong = kit::Enemy("EnemyMelee", Unit::kMaxEntityPower - 1);
    kit::Game g(kit::Level(Unit::kMaxEntityPower, {"[" + GetParam().firstRoom + "," + Room(strong) + "," +
                                                   Room(kit::Enemy("EnemyMelee", 5)) + "]"}));
    g.Move(0);
    g.level.WaitForControl();
    ASSERT_EQ(g.level.Result(), "unfinished");
    EXPECT_GE(g.level.HeroDamage(), Unit::kMaxPower - 1);
    g.Move(1);  // past the strongest enemy a file may hold: still at the cap
    g.level.WaitForControl();
    EXPECT_EQ(g.level.HeroDamage(), Unit::kMaxPower);
    g.Move(static_cast<int>(g.visit()->slots.size()) - 1);
    g.level.WaitForControl();
    EXPECT_EQ(g.level.Result(), "win") << "a wrapped number would have lost to the 5";
    EXPECT_EQ(g.hero()->txtDamage->text, Unit::FormatNumber(Unit::kMaxPower));
}

INSTANTIATE_TEST_SUITE_P(Kinds, PowerAtTheCap,
                         ::testing::Values(Growth{"Sword", Room("", "{\"kind\":\"Sword\",\"power\":1000000000}")},
                                           Growth{"IceTimesFive", Room("", "{\"kind\":\"Ice\"}")},
                                           Growth{"PoisonTimesSix", Room("", "{\"kind\":\"Poison\"}")},
                                           Growth{"Enemy", Room(kit::Enemy("EnemyMelee", Unit::kMaxEntityPower - 1))}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
