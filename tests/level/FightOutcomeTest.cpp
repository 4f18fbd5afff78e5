// The fight's outcome from the two numbers alone: who wins, and the hero's number afterwards.
#include <gtest/gtest.h>

#include "level/FightOutcome.h"
#include "level/Unit.h"

namespace {

// The text in what is printed when a case fails. heroAfter is 0 for each lost fight, whatever the
// difference.
struct FightCase {
    const char* what;
    int hero, foe;
    bool subtracts;
    bool heroWins;
    int heroAfter;
};

// The hero must be strictly greater, so equal numbers lose even at 0 against 0. A normal foe is
// added, 10 + 4 = 14, and a subtracting one taken away, 10 - 4 = 6. In the last row kMaxPower +
// (kMaxPower - 1) must come out as kMaxPower and not overflow.
const FightCase kFights[] = {
    {"greater wins and adds", 10, 4, false, true, 14},
    {"equal loses", 7, 7, false, false, 0},
    {"smaller loses", 3, 9, false, false, 0},
    {"a foe of 0 is beaten and adds nothing", 1, 0, false, true, 1},
    {"a subtracting foe is beaten and taken away", 10, 4, true, true, 6},
    {"a subtracting foe of one less leaves 1", 5, 4, true, true, 1},
    {"an equal subtracting foe beats the hero", 5, 5, true, false, 0},
    {"a hero at 0 loses to a foe at 0", 0, 0, false, false, 0},
    {"the sum stops at the power cap", Unit::kMaxPower - 5, Unit::kMaxEntityPower, false, true, Unit::kMaxPower},
    {"the largest numbers never wrap", Unit::kMaxPower, Unit::kMaxPower - 1, false, true, Unit::kMaxPower},
};

TEST(FightOutcome, DecidedFromTheTwoNumbers) {
    for (const FightCase& c : kFights) {
        const FightOutcome o = FightOutcome::Decide(c.hero, c.foe, c.subtracts);
        EXPECT_EQ(o.heroWins, c.heroWins) << c.what;
        EXPECT_EQ(o.heroAfter, c.heroAfter) << c.what;
    }
}

// A foe as the level sees it: its number, and whether its label shows it negated.
class Foe : public Unit {
public:
    // damage is inherited from Unit, so it cannot go in the initializer list and is set in the
    // body.
    Foe(int number, bool subtracts) : subtracts_(subtracts) { damage = number; }
    EUnitType Type() const override { return EUnitType::Enemy; }
    bool ShowsNegativeNumber() const override { return subtracts_; }
    void OnBeingAttacked() override {}
    void OnAttack(int, std::function<void()>) override {}

private:
    bool subtracts_;
};

// Against must apply the same rule to a Unit: 10 + 4 = 14 for plain, 10 - 4 = 6 for goblin, and 4
// against 4 is lost.
TEST(FightOutcome, AgainstAUnitReadsItsNumberAndWhetherItSubtracts) {
    const Foe plain(4, false), goblin(4, true);
    EXPECT_EQ(FightOutcome::Against(10, plain).heroAfter, 14);
    EXPECT_EQ(FightOutcome::Against(10, goblin).heroAfter, 6);
    EXPECT_FALSE(FightOutcome::Against(4, goblin).heroWins);
}

}  // namespace
