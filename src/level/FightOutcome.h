// How a fight between the hero and a foe ends, decided when it starts from the
// two power numbers alone: the hero wins only with a strictly greater number.
// A won fight adds the foe's number to the hero's, except against a foe whose
// number counts against the hero, which takes it away instead; a lost fight
// leaves the hero at 0. Numbers saturate at the power range (see Unit).
#pragma once

class Unit;

struct FightOutcome {
    bool heroWins = false;
    int heroAfter = 0;  // the hero's number once the fight has played out

    // `subtracts`: the foe's number counts against the hero.
    static FightOutcome Decide(int heroNumber, int foeNumber, bool subtracts);
    // The same for a unit of the level (its number and whether it subtracts).
    static FightOutcome Against(int heroNumber, const Unit& foe);
};
