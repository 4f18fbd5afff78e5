// Fights decided by power numbers, played headless by dragging the hero as a player would.
#include "LevelTestKit.h"
#include "data/Data.h"
#include "platform/Vibration.h"

namespace {

// The unnamed namespace keeps this type apart from the FightCase of FightOutcomeTest.cpp.
struct FightCase {
    const char* name;
    int hero;
    const char* kind;
    int enemy;
    const char* result;
    int heroAfter;
};

class Fight : public ::testing::TestWithParam<FightCase> {};

TEST_P(Fight, EndsAsThePowerNumbersSay) {
    const FightCase& c = GetParam();
    kit::Game g(kit::Level(c.hero, {"[{\"actors\":[" + kit::Enemy(c.kind, c.enemy) + "]}]"}));
    auto move = g.Move(0);
    EXPECT_TRUE(move.accepted);
    g.level.WaitForControl();
    EXPECT_EQ(g.level.Result(), c.result);
    EXPECT_EQ(g.level.HeroDamage(), c.heroAfter);
    // The hero's number is already 0 when control returns, but its label counts down over time.
    // The extra second lets it finish before the text is read.
    if (std::string(c.result) == "lose") {
        EXPECT_EQ(g.hero()->State(), EUnitState::Invalid);
        EXPECT_TRUE(g.hero()->IsDie);
        g.Run(1);
        EXPECT_EQ(g.hero()->TxtDamage()->text, "0");  // the label counted down to 0
    }
}

// Equal numbers lose, so 10 against 10 ends at 0 while 11 against 10 wins. A melee enemy or wolf
// ghost is added, 11 + 10 = 21; a goblin or kappa is taken away, 11 - 10 = 1 and 30 - 12 = 18.
// Test names come from the name field, which GoogleTest requires to be unique and free of
// punctuation.
INSTANTIATE_TEST_SUITE_P(Numbers, Fight,
                         ::testing::Values(FightCase{"EqualLoses", 10, "EnemyMelee", 10, "lose", 0},
                                           FightCase{"GreaterAbsorbs", 11, "EnemyMelee", 10, "win", 21},
                                           FightCase{"GoblinSubtracts", 11, "EnemyGoblin", 10, "win", 1},
                                           FightCase{"EqualGoblinLoses", 10, "EnemyGoblin", 10, "lose", 0},
                                           FightCase{"KappaSubtracts", 30, "EnemyKappa", 12, "win", 18},
                                           FightCase{"WolfGhostAbsorbs", 11, "EnemyWolfGhost", 10, "win", 21},
                                           FightCase{"SmallerLoses", 3, "EnemyWolfGhost", 40, "lose", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Combat, WolfGhostGivesClaws) {
    kit::Game g(kit::Level(11, {"[{\"actors\":[" + kit::Enemy("EnemyWolfGhost", 10) + "]}]"}));
    g.Move(0);
    g.level.WaitForControl();
    EXPECT_EQ(g.hero()->EquipType, ItemType::Claws);
    ASSERT_FALSE(g.hero()->swordNames.empty());
    EXPECT_EQ(g.hero()->swordNames.back(), "ClawsWolfGhost");
}

TEST(Combat, TwoEnemiesAtEqualDistanceFoughtInQueryOrderAndCountdownApart) {
    // Both stand at the same place: the first collider the search finds is fought first.
    kit::Game g(kit::Level(30, {"[{\"actors\":[" + kit::Enemy("EnemyMelee", 5, ",\"x\":100") + "," +
                                kit::Enemy("EnemyMelee", 7, ",\"x\":100") + "]}]"}));
    HeadlessLevel::MoveResult r;
    g.level.DragHeroTo(g.visit()->slots[0]->transform().position().x, g.visit()->slots[0]->transform().position().y);
    std::vector<std::pair<double, Unit*>> fights;
    ETurn last = g.hero()->Turn();
    // The condition doubles as a probe while the level runs. It records a fight only when the turn
    // changes to Attacking, since the turn may stay there for many steps and would otherwise be
    // stored again and again.
    g.RunUntil(
        [&] {
            const ETurn now = g.hero()->Turn();
            if (now == ETurn::Attacking && last != ETurn::Attacking)
                fights.push_back({vd::Time::time(), g.hero()->Target()});
            last = now;
            return g.level.Ended();
        },
        20);
    ASSERT_EQ(fights.size(), 2u);
    EXPECT_NE(fights[0].second, fights[1].second);
    EXPECT_GE(fights[1].first - fights[0].first, 1.25 - 1e-6);
    EXPECT_EQ(g.level.Result(), "win");
    // Both enemies are absorbed: 30 + 5 + 7 = 42.
    EXPECT_EQ(g.level.HeroDamage(), 42);
}

TEST(Combat, NearerTargetFirstAndItemAfterFightWithoutCountdown) {
    // An enemy close to where the hero lands and a sword far right: the enemy first, then the sword at once.
    kit::Game g(kit::Level(20, {"[{\"actors\":[" + kit::Enemy("EnemyMelee", 5, ",\"x\":-40") +
                                "],\"items\":[{\"kind\":\"Sword\",\"power\":4,\"x\":160}]}, {\"actors\":[" +
                                kit::Enemy("EnemyMelee", 100) + "]}]"}));
    g.level.DragHeroTo(g.visit()->slots[0]->transform().position().x, g.visit()->slots[0]->transform().position().y);
    double fightEnd = -1, walk = -1;
    g.RunUntil(
        [&] {
            // Overwritten for as long as the fight lasts, so it ends up holding the last moment of
            // the attack, while walk keeps only the first moment of the move.
            if (g.hero()->Turn() == ETurn::Attacking) fightEnd = vd::Time::time();
            if (g.hero()->Turn() == ETurn::MoveToItem && walk < 0) walk = vd::Time::time();
            return walk >= 0;
        },
        10);
    ASSERT_GT(fightEnd, 0);
    ASSERT_GT(walk, 0);
    EXPECT_LT(walk - fightEnd, 0.1);  // no countdown wait before the item
    g.level.WaitForControl();
    // 20 + 5 from the enemy + 4 from the sword = 29. The enemy of 100 in the second tower is not
    // fought; it keeps the first fight from being the level's last.
    EXPECT_EQ(g.level.HeroDamage(), 29);
    EXPECT_EQ(g.hero()->EquipType, ItemType::Sword);
}

TEST(Combat, LastEnemyWithAnotherTowerWaitingSwitchesTowersInsteadOfWinning) {
    kit::Game g(kit::Level(11, {"[{\"actors\":[" + kit::Enemy("EnemyMelee", 10) + "]}]",
                                "[{\"actors\":[" + kit::Enemy("EnemyMelee", 5) + "]}]"}));
    g.Move(0);
    g.level.WaitForControl();
    EXPECT_EQ(g.level.Result(), "unfinished");
    EXPECT_EQ(g.map()->indexVisitTower, 1);
    // Room 0 now means the first room of the second tower. The hero enters it with 11 + 10 = 21
    // and leaves with 21 + 5 = 26.
    g.Move(0);
    g.level.WaitForControl();
    EXPECT_EQ(g.level.Result(), "win");
    EXPECT_EQ(g.level.HeroDamage(), 26);
}

TEST(Combat, OnboardingHoldsTheSearchUntilCleared) {
    kit::Game g(kit::Level(11, {"[{\"actors\":[" + kit::Enemy("EnemyMelee", 10) + "]}]"}));
    g.map()->Context().onboarding = true;
    g.level.DragHeroTo(g.visit()->slots[0]->transform().position().x, g.visit()->slots[0]->transform().position().y);
    // Six seconds pass with an enemy in the room and no fight may start; once the flag is cleared,
    // a single step must be enough to begin it.
    g.Run(6);
    EXPECT_EQ(g.hero()->Turn(), ETurn::Searching);
    EXPECT_EQ(g.hero()->Damage(), 11);
    g.map()->Context().onboarding = false;
    g.level.host().Step(g.level.dt());
    EXPECT_EQ(g.hero()->Turn(), ETurn::Attacking);
}

TEST(Combat, AttackWithoutHitEventNeverLandsTheBlow) {
    // An attack set whose animations lack the hit and end events.
    auto broken = vd::AnimationSet::Parse(
        R"({"animations":{"Idle":{"duration":1,"loop":true},"Attack":{"duration":1},"AttackSword":{"duration":1},"Die":{"duration":1}}})",
        "EnemyMelee-broken");
    ASSERT_TRUE(broken.ok()) << broken.error();
    // Replaces the enemy's animations under their usual name, so it must happen before the level
    // is built. The inner block destroys the game before ClearCache drops the replacement, which
    // would otherwise reach later tests.
    vd::AnimationSet::Register("EnemyMelee", *broken);
    {
        kit::Game g(kit::Level(5, {"[{\"actors\":[" + kit::Enemy("EnemyMelee", 10) + "]}]"}));
        g.Move(0);
        g.Run(5);
        // 5 against 10 would lose, so a hero still Normal after five seconds shows that the
        // outcome waits for the hit event and is not applied when the attack starts.
        EXPECT_EQ(g.hero()->State(), EUnitState::Normal);  // the enemy's blow never landed
        EXPECT_EQ(g.level.Result(), "unfinished");
    }
    vd::AnimationSet::ClearCache();
}

}  // namespace

TEST(Combat, EachAttackVibratesHalfASecondLaterOnlyWhenSwitchedOn) {
    for (bool on : {false, true}) {
        vd::Vibration::Reset();
        vd::Vibration::Init();
        std::vector<int> felt;  // what a device listening to the vibrations is handed
        vd::Connection device = vd::Vibration::Vibrated().Connect([&](int ms) { felt.push_back(ms); });
        kit::Game g(kit::Level(11, {"[{\"actors\":[" + kit::Enemy("EnemyMelee", 10) + "]}]"}));
        Data::Set(keys::VibrateState, on);
        g.Move(0);
        g.level.WaitForControl();
        // Without a finished fight the switched-off pass would count no vibrations for the wrong
        // reason.
        ASSERT_EQ(g.level.Result(), "win");
        g.Run(1);
        EXPECT_EQ(vd::Vibration::Count() > 0, on);
        EXPECT_EQ(static_cast<int>(felt.size()), vd::Vibration::Count());
        // felt is empty in the switched-off pass, so back() may be called only here.
        if (on) {
            EXPECT_EQ(vd::Vibration::LastMilliseconds(), 100);
            EXPECT_EQ(felt.back(), 100);
        }
    }
    vd::Vibration::Reset();
}
