// The animation sets hold every animation the actors play, and every attack
// carries the hit and end events the fights wait for.
#include <gtest/gtest.h>

#include "content/EnemyCatalog.h"
#include "platform/SkeletonAnimation.h"

namespace {

// One actor kind and what its animation set must hold. The kind is both the name the set is loaded
// by and the name of the test case.
struct SetCase {
    std::string kind;
    std::vector<std::string> names;
    std::vector<std::string> attacks;  // must carry "OnBullet" and "EndAttack"
};

class AnimationSetOf : public ::testing::TestWithParam<SetCase> {};

// A name that is missing from the plain list is reported and the check goes on, so one run shows
// all of them. A missing attack ends the case, because its events are read through the pointer.
TEST_P(AnimationSetOf, HoldsEveryNameAndAttackEvent) {
    const SetCase& c = GetParam();
    auto set = vd::AnimationSet::Load(c.kind);
    ASSERT_TRUE(set) << c.kind;
    for (const auto& n : c.names) EXPECT_NE(set->Find(n), nullptr) << c.kind << " lacks " << n;
    for (const auto& a : c.attacks) {
        const vd::AnimationData* d = set->Find(a);
        ASSERT_NE(d, nullptr) << c.kind << " lacks " << a;
        bool hit = false, end = false;
        // One matching event of each sort is enough, in any order. An EndAttack at time zero does
        // not count, as the attack would be over the moment it began.
        for (const auto& e : d->events) {
            hit |= e.name == "OnBullet";
            end |= e.name == "EndAttack" && e.time > 0;
        }
        EXPECT_TRUE(hit && end) << c.kind << " " << a;
    }
}

// Lists by hand the kinds whose names differ from the usual ones, such as Idle2 and Die2 or the
// dragon's lower-case idle. Names must match exactly, case included.
std::vector<SetCase> Cases() {
    std::vector<SetCase> v = {
        {"Hero",
         {"Idle", "Idle2", "Run",  "RunKiem",  "Pick",     "Open1",   "Open2",     "HitWall",
          "Die",  "Die2",  "Die3", "DieFire",  "DieFire2", "DieIce",  "Win",       "Win2",
          "Win3", "Sit",   "Sit2", "GetMedal", "FadeIn",   "FadeOut", "PickClaws", "Teleport"},
         {"Attack", "AttackSword", "AttackSword2", "AttackSword3", "AttackKiemJapan", "Shuriken", "AttackElemental",
          "AttackMace", "AttackBow", "AttackPollaxe", "AttackGlove2", "AttackKnife", "AttackKnife2", "AttackAxe",
          "AttackAxe2", "AttackClaws2", "AttackHit", "AttackHit2"}},
        {"Princess", {"idle", "die", "win", "win 2", "GiveCandy", "GiveCandy2"}, {}},
        {"Chest", {"Open", "Fire"}, {}},
        {"Lock", {"Open", "Fire"}, {}},
        {"Trap", {"Idle", "Attack"}, {}},
        {"Bow", {"Idle", "animation"}, {}},
        {"Kraken0", {"Idle", "Die"}, {}},
        {"Hand", {"Idle", "Press"}, {}},
        {"EnemyMelee", {"Idle", "Run", "Die"}, {"Attack", "AttackSword"}},
        {"EnemyGoblin", {"Idle", "Run", "Die"}, {"Attack"}},
        {"EnemyKappa", {"Idle", "Run", "Die"}, {"Attack"}},
        {"EnemyWolfGhost", {"Idle", "Run", "Die"}, {"Attack"}},
        {"EnemyRange", {"Idle", "Run", "Die"}, {"AttackArchery"}},
        {"EnemyFire", {"Idle2", "Run", "Die2"}, {"Attack2"}},
        {"EnemyPoliceStick", {"Idle2", "Run", "Die2"}, {"Attack2"}},
        {"EnemySpider2", {"Idle2", "Run", "Die2"}, {"Attack2"}},
        {"EnemyDragonGold", {"Idle2", "Run", "Die2"}, {"Attack2"}},
        {"EnemyDragon", {"idle", "Run", "die"}, {"attack"}},
        {"EnemyDragonHead", {"Idle", "Run", "Die", "Die2"}, {"Attack"}},
    };
    // Every catalogue kind not listed above gets the usual four names, so a new enemy is tested
    // without a change here. One with other names needs its own row. Skipping listed kinds also
    // keeps a kind from appearing twice, which would give two cases the same name.
    for (const std::string& k : EnemyCatalog::Kinds()) {
        bool listed = false;
        for (const auto& c : v) listed |= k == c.kind;
        if (!listed) v.push_back({k, {"Idle", "Run", "Die"}, {"Attack"}});
    }
    return v;
}

// Names each case after its kind, so kinds must be unique and made of letters, digits or
// underscores. Cases() is evaluated while the tests are being registered, before any fixture has
// run, so the enemy catalogue must be readable without set-up.
INSTANTIATE_TEST_SUITE_P(All, AnimationSetOf, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.kind; });

}  // namespace
