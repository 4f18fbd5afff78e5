// How every enemy kind looks and how the hero reacts to it, one row per kind,
// read from assets/catalogues/enemy_looks.json. A row holds the animations and
// sounds the kind plays (appearing, attacking, idling, dying), the daily-quest
// and achievement counters a kill adds to, the child objects its attacks and
// deaths play (effect slots, and plain anchors where a shot starts), whether it
// stands on a physics body, and the hero's side of a fight against it: where
// the hero's hit and the blood land on it, whether it bleeds, the effect on the
// hero when it strikes, the hero's death pose against it, whether its number
// counts against the hero's, and whether its kill hands the hero its claws.
//
// Most kinds are nothing but their row; the few with timed effects of their
// own (dragons, casters, the spider, the ghost, the kraken) add code on top of
// theirs. Adding such a row-only kind is an edit of the catalogue and its art.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/SoundType.h"
#include "platform/Math.h"

class CatalogueReader;

// The effect shown on the hero when the enemy's blow lands (and, for a kind that
// subtracts, when the hero takes its number): the hero's child object of that name.
enum class HeroHitEffect { Hit, HitKappa, Bomb };

// A named child object of the enemy, placed in room units from its feet.
struct EnemySlot {
    std::string Name;
    vd::Vec3 At;
    bool Anchor = false;  // a bare point (where a shot starts) instead of an inactive particle effect
};

struct EnemyLook {
    std::string Kind;  // the kind's name in level files, "EnemyBear"
    std::optional<SoundType> StartSound;
    std::string Attack = "Attack";
    std::optional<SoundType> AttackSound;
    std::string Idle = "Idle";
    std::string Die = "Die";
    std::optional<SoundType> DieSound;  // none: one of the three common death cries at random
    bool SilentDeath = false;           // plays no death sound at all
    float VanishAfter = 0;              // seconds from its death to its disappearance; 0 stays
    std::string Quest;                  // daily-quest counter of a kill; empty for none
    std::string Achievement;            // achievement counter of a kill; empty for none
    bool RigidBody = true;              // stands on a physics body (a head on the wall does not)
    std::vector<EnemySlot> Slots;

    // The hero's reactions.
    bool Subtracts = false;      // its number is shown negative and taken from the hero's
    vd::Vec3 HitAt{0, 1, 0};     // the hero's hit effect, world units from the enemy's position
    vd::Vec3 BloodAt{0, 40, 0};  // the blood, room units from the enemy's position
    bool Bleeds = true;
    HeroHitEffect HeroHit = HeroHitEffect::Hit;
    std::string HeroDeath;    // the hero's death animation against it; empty: "Die" or "Die3" with a cry
    bool GivesClaws = false;  // the hero who kills it takes its claws
};

class EnemyLookResources {
public:
    std::vector<EnemyLook> Looks;  // in file order; kinds are unique

    // Reads and checks the catalogue (through CatalogueReader::Read).
    static EnemyLookResources Load(const CatalogueReader& in);
    // The looks of the loaded catalogues, or (before the registry has loaded them) the shipped
    // file read once; an unreadable file logs its error and leaves no row.
    static const EnemyLookResources& Current();
    // Makes `looks` the one Current() answers (the registry does; null falls back to the file).
    static void Publish(const EnemyLookResources* looks);

    // The row of `kind`, or null.
    const EnemyLook* Find(const std::string& kind) const;
};
