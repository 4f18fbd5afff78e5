/*
 * Settles a fight by arithmetic alone, changing neither unit.
 */
#include "level/FightOutcome.h"

#include "level/Unit.h"

FightOutcome FightOutcome::Decide(int heroNumber, int foeNumber, bool subtracts) {
    if (heroNumber <= foeNumber) return {false, 0};
    // Widened to 64 bits so the sum cannot overflow before it is saturated: 10 against 4 gives 14,
    // or 6 when the foe subtracts.
    const int64_t change = subtracts ? -int64_t{foeNumber} : int64_t{foeNumber};
    return {true, Unit::SaturatePower(int64_t{heroNumber} + change)};
}

FightOutcome FightOutcome::Against(int heroNumber, const Unit& foe) {
    return Decide(heroNumber, foe.Damage(), foe.ShowsNegativeNumber());
}
