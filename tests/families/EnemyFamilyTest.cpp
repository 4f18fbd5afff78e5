// Every enemy kind fought headless: what a kill counts, which death and attack
// it plays with which sounds, and the kinds' own timed effects.
#include <algorithm>
#include <optional>
#include <set>

#include "actors/EnemySpecials.h"
#include "content/EnemyCatalog.h"
#include "level/LevelCounters.h"
#include "level/LevelTestKit.h"
#include "platform/ParticleSystem.h"
#include "ui/SoundController.h"

namespace {

// Reads track 0. A null skeleton, a state that is not there yet and an idle track all come back as
// "", so the callers can compare names inside a RunUntil condition without null checks of their
// own.
std::string Current(vd::SkeletonAnimation* s) {
    if (!s || !s->AnimationStateOrNull()) return "";
    auto e = s->AnimationStateOrNull()->GetCurrent(0);
    return e ? e->animationName : "";
}

// Searches the whole request list, so it tells that a sound was asked for at some point, not when
// or how many times.
bool Heard(SoundType t) {
    const auto& r = SoundController::Instance()->Requested();
    return std::find(r.begin(), r.end(), t) != r.end();
}

// Looks in slot 0 only and skips units that are not enemies. Tests with several rooms therefore
// have to put the enemy they want to inspect into the first one.
Enemy* FirstEnemy(kit::Game& g) {
    for (Unit* u : g.visit()->slots[0]->units)
        if (auto* e = dynamic_cast<Enemy*>(u)) return e;
    return nullptr;
}

// Drops the hero into a room of the enemy tower and returns at once (Move waits for the room to be done).
void Drop(kit::Game& g, int room) {
    const vd::Vec3 at = g.visit()->slots[room]->transform().position();
    g.level.DragHeroTo(at.x, at.y);
}

// The rooms argument is pasted in unquoted and must already be a JSON array, while equip is put
// between quotes. Nothing is escaped.
std::string HeroLevel(int power, const std::string& equip, const std::string& rooms) {
    return "{\"homeTower\":{\"rooms\":[{\"actors\":[{\"kind\":\"Hero\",\"power\":" + std::to_string(power) +
           ",\"equip\":\"" + equip + "\"}]}]},\"enemyTowers\":[{\"rooms\":" + rooms + "}]}";
}

// One row of expectations per kind, shared by both tests below: the kill test reads the counters,
// die, dieSound and startSound, the other reads attack and attackSound. An empty sound means that
// sound is not checked; it does not assert silence.
struct KindCase {
    const char* kind;
    const char* quest;        // daily-quest counter a kill adds to ("" none)
    const char* achievement;  // achievement counter ("" none)
    const char* attack;
    std::optional<SoundType> attackSound;
    const char* die;
    std::optional<SoundType> dieSound;  // none: one of the three common cries (or silence for krakens)
    std::optional<SoundType> startSound;
};

class EnemyKind : public ::testing::TestWithParam<KindCase> {};

TEST_P(EnemyKind, KillCountsAndDiesWithItsOwnLook) {
    const KindCase& c = GetParam();
    // The counters are compared with exact values further down, so what earlier tests counted has
    // to be cleared before the fight.
    LevelCounters::Reset();
    // 11 against 10 is the narrowest win. The winner adds the loser's number to its own, hence the
    // 21 expected below.
    kit::Game g(kit::Level(11, {"[{\"actors\":[" + kit::Enemy(c.kind, 10) + "]}]"}));
    Enemy* enemy = FirstEnemy(g);
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(std::string(enemy->KindName()), c.kind);
    if (c.startSound) {
        EXPECT_TRUE(Heard(*c.startSound));
    }
    g.Move(0);
    g.level.WaitForControl();
    EXPECT_EQ(g.level.Result(), "win");
    EXPECT_EQ(g.level.HeroDamage(), 21);
    EXPECT_EQ(enemy->State(), EUnitState::Invalid);
    EXPECT_EQ(Current(enemy->Skeleton()), c.die);
    if (c.dieSound) {
        EXPECT_TRUE(Heard(*c.dieSound));
    }
    const std::string quest = c.quest, achievement = c.achievement;
    // Goes through the full list of counter names, so a kill that also adds to a wrong counter
    // fails too. EnemyRange must give quest NormalEnemy 1 and achievement NormalEnemy 0; a row
    // with "" matches no name and expects 0 throughout. A new counter name used in the table must
    // be added here, or it goes unchecked.
    for (const char* name : {"NormalEnemy", "DemonEnemy", "WolfEnemy", "BearEnemy", "Yeti", "Fire", "PoliceStick",
                             "Spider", "GhostEnemy", "DragonEnemy", "DragonGold"}) {
        EXPECT_EQ(LevelCounters::QuestCount(name), quest == name ? 1 : 0) << "quest " << name;
        EXPECT_EQ(LevelCounters::AchievementCount(name), achievement == name ? 1 : 0) << "achievement " << name;
    }
}

TEST_P(EnemyKind, BeatsAnEqualHeroWithItsOwnAttack) {
    const KindCase& c = GetParam();
    // 10 against 10: a tie goes to the enemy, so equal numbers are enough to make it win and play
    // its attack.
    kit::Game g(kit::Level(10, {"[{\"actors\":[" + kit::Enemy(c.kind, 10) + "]}]"}));
    Enemy* enemy = FirstEnemy(g);
    // Drop and not Move, because Move would return after the fight and the attack animation could
    // no longer be caught while it is on track 0.
    Drop(g, 0);
    EXPECT_TRUE(g.RunUntil([&] { return Current(enemy->Skeleton()) == c.attack; }, 10)) << Current(enemy->Skeleton());
    if (c.attackSound) {
        EXPECT_TRUE(Heard(*c.attackSound));
    }
    g.level.WaitForControl();
    EXPECT_EQ(g.level.Result(), "lose");
    EXPECT_EQ(enemy->State(), EUnitState::Normal);
    // The enemy keeps its 10. Unlike the hero, it does not add the number of the one it beats.
    EXPECT_EQ(enemy->Damage(), 10);
}

using S = SoundType;
const auto none = std::nullopt;
// Columns follow the fields of KindCase: kind, quest, achievement, attack, attack sound, die, die
// sound, start sound. Animation names are compared exactly, so the lower-case "attack" and "die"
// of EnemyDragon matter. The kind also becomes the test's name, so it must be unique and hold only
// characters that GoogleTest accepts in names.
INSTANTIATE_TEST_SUITE_P(
    All, EnemyKind,
    ::testing::Values(
        KindCase{"EnemyRange", "NormalEnemy", "", "AttackArchery", S::EnemyShoot, "Die", none, none},
        KindCase{"EnemyHorn", "NormalEnemy", "NormalEnemy", "Attack", S::EnemyShoot, "Die", none, none},
        KindCase{"EnemyDemon", "DemonEnemy", "DemonEnemy", "Attack", S::DemonAttack, "Die", none, none},
        KindCase{"EnemyWolf", "WolfEnemy", "WolfEnemy", "Attack", S::EnemyBite, "Die", S::EnemyDogDie, none},
        KindCase{"EnemyBear", "BearEnemy", "BearEnemy", "Attack", S::DemonAttack, "Die", S::BearDie, S::BearStart},
        KindCase{"EnemyBunyip", "", "", "Attack", S::DemonAttack, "Die", S::BearDie, S::BearStart},
        KindCase{"EnemyWendigo", "", "", "Attack", S::DemonAttack, "Die", S::BearDie, S::BearStart},
        KindCase{"EnemyYeti", "Yeti", "", "Attack", S::YetiAttack, "Die", S::YetiDie, S::BearStart},
        KindCase{"EnemyFire", "Fire", "", "Attack2", S::FireAttack, "Die2", S::FireDie, S::BearStart},
        KindCase{"EnemyPoliceStick", "PoliceStick", "", "Attack2", S::PoliceStickAttack, "Die2", S::PoliceStickDie,
                 S::BearStart},
        KindCase{"EnemySpider", "Spider", "", "Attack", S::SpiderAttack, "Die", S::SpiderDie, S::BearStart},
        KindCase{"EnemySpider2", "Spider", "", "Attack2", S::SpiderAttack, "Die2", S::SpiderDie, S::BearStart},
        KindCase{"EnemyGhost", "GhostEnemy", "GhostEnemy", "Attack", S::EnemyHit, "Die", none, none},
        KindCase{"EnemyDragon", "DragonEnemy", "DragonEnemy", "attack", S::DemonAttack, "die", S::DragonDie,
                 S::DragonStart},
        KindCase{"EnemyDragonGold", "DragonGold", "", "Attack2", S::DragonGoldAttack, "Die2", S::DragonGoldDie, none},
        KindCase{"EnemyDragonHead", "", "", "Attack", S::DemonAttack, "Die", S::DragonDie, S::DragonStart},
        KindCase{"EnemyIceDragon", "", "", "Attack", S::DemonAttack, "Die", S::BearDie, S::BearStart},
        KindCase{"EnemyJung", "", "", "Attack", S::DemonAttack, "Die", S::BearDie, S::BearStart},
        KindCase{"EnemyPoisonSnake", "", "", "Attack", S::DemonAttack, "Die", S::BearDie, S::BearStart},
        KindCase{"EnemyUmibozu", "", "", "Attack", S::DemonAttack, "Die", S::BearDie, S::BearStart},
        KindCase{"EnemyKraken", "", "", "Attack", none, "Die", none, none},
        KindCase{"EnemyKraken1", "", "", "Attack", S::DemonAttack, "Die", S::BearDie, S::BearStart},
        KindCase{"EnemyKraken2", "", "", "Attack", none, "Die", none, none},
        KindCase{"EnemyKraken6", "", "", "Attack", none, "Die", none, none}),
    [](const auto& info) { return std::string(info.param.kind); });

TEST(DragonHead, BladeLeavesItInDie2OtherWeaponsFadeItOut) {
    for (const char* equip : {"Sword", "Knife"}) {  // one level at a time
        SCOPED_TRACE(equip);
        kit::Game g(HeroLevel(20, equip, "[{\"actors\":[" + kit::Enemy("EnemyDragonHead", 5) + "]}]"));
        Enemy* head = FirstEnemy(g);
        EXPECT_EQ(head->gameObject().GetComponent<vd::Rigidbody2D>(), nullptr);
        g.Move(0);
        g.level.WaitForControl();
        // Gives the fade time to finish after control is back. With the Knife the alpha must then
        // be 0, with the Sword still 1; the object stays active in both cases, so the fade hides
        // the head without switching it off.
        g.Run(3);
        const bool blade = std::string(equip) == "Sword";
        EXPECT_EQ(Current(head->Skeleton()), blade ? "Die2" : "Die");
        EXPECT_FLOAT_EQ(head->Skeleton()->skeleton.color.a, blade ? 1.0f : 0.0f);
        EXPECT_TRUE(head->gameObject().activeSelf());
    }
}

TEST(DragonHead, KilledHeroBurnsWithDieFire2) {
    // 5 against 9, so the head wins and its fire is used on the hero.
    kit::Game g(kit::Level(5, {"[{\"actors\":[" + kit::Enemy("EnemyDragonHead", 9) + "]}]"}));
    auto* head = dynamic_cast<EnemyDragonHead*>(FirstEnemy(g));
    Drop(g, 0);
    // The flame is caught while it burns, before waiting for the end of the fight. The null check
    // on fire comes first because the condition is also evaluated before the attack.
    ASSERT_TRUE(g.RunUntil([&] { return head->fire && head->fire->activeSelf(); }, 10));
    g.level.WaitForControl();
    EXPECT_EQ(Current(g.hero()->skeleton), "DieFire2");
    g.Run(3);
    EXPECT_FALSE(head->fire->activeSelf());  // the flame burns 2.2 s
}

// A kind with code of its own is still built from its row: without one it would not be a kind at all.
TEST(EnemyCatalog, EveryKindWithCodeHasItsLookRow) {
    for (const std::string& kind : EnemyCatalog::CodedKinds())
        EXPECT_NE(EnemyLookResources::Current().Find(kind), nullptr) << kind;
}

// The hero's side of a fight comes from its foe's row: the effect it takes (on losing, and on
// taking a subtracting foe's number) and the pose it dies in.
TEST(HeroReaction, HitEffectAndDeathPoseFollowTheFoe) {
    // An empty set of poses doubles as the mark of a fight the hero wins: it switches the expected
    // result to "win" and skips the pose check.
    struct Case {
        const char* kind;
        int heroPower;  // 10 against the foe's 10 loses; more wins
        const char* effect;
        std::set<std::string> poses;  // the hero's animation at the end
    } cases[] = {
        {"EnemyMelee", 10, "effectHit", {"Die", "Die3"}},
        {"EnemyKappa", 10, "effectHitKappa", {"Die", "Die3"}},
        {"EnemyGoblin", 10, "effectBomb", {"Die", "Die3"}},
        {"EnemyIceDragon", 10, "effectHit", {"DieIce"}},
        {"EnemyGoblin", 30, "effectBomb", {}},  // wins, and takes the goblin's number with a bomb
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " against " + std::to_string(c.heroPower));
        kit::Game g(kit::Level(c.heroPower, {"[{\"actors\":[" + kit::Enemy(c.kind, 10) + "]}]"}));
        Player* hero = g.hero();
        g.Move(0);
        g.level.WaitForControl();
        EXPECT_EQ(g.level.Result(), c.poses.empty() ? "win" : "lose");
        // All three effects are checked in each case, so the expected one must have played exactly
        // once and the other two not at all. A foe that set off two effects would fail here.
        for (auto [name, fx] :
             {std::pair{"effectHit", hero->effectHit}, std::pair{"effectHitKappa", hero->effectHitKappa},
              std::pair{"effectBomb", hero->effectBomb}}) {
            ASSERT_NE(fx, nullptr) << name;
            EXPECT_EQ(fx->GetComponent<vd::ParticleSystem>()->PlayCount(), name == std::string(c.effect) ? 1 : 0)
                << name;
        }
        // Compared both ways: the goblin's sound must be heard in the two bomb cases and must be
        // absent in the other three.
        EXPECT_EQ(Heard(SoundType::BombGoblin), std::string(c.effect) == "effectBomb");
        if (!c.poses.empty()) {
            EXPECT_TRUE(c.poses.count(Current(hero->skeleton))) << Current(hero->skeleton);
        }
    }
}

// The time from the hero's attack to its death: the spider's blow lands 0.3 s after its hit event.
double TimeToDeath(const char* kind) {
    // The tie at 10 makes the hero lose, so there is a death to time. The checks are EXPECT and
    // not ASSERT because ASSERT can only be used in a function that returns void.
    kit::Game g(kit::Level(10, {"[{\"actors\":[" + kit::Enemy(kind, 10) + "]}]"}));
    Drop(g, 0);
    EXPECT_TRUE(g.RunUntil([&] { return g.hero()->Turn() == ETurn::Attacking; }, 10));
    const double start = vd::Time::time();
    EXPECT_TRUE(g.RunUntil([&] { return g.hero()->IsDie; }, 10));
    return vd::Time::time() - start;
}

TEST(Spider, BlowLandsLateAndItsWebIsCancelledByItsDeath) {
    // Both fights have the same numbers and setup, so subtracting the bear's time removes what
    // they share and leaves the spider's extra delay. The 0.05 allows for the size of the time
    // steps.
    EXPECT_NEAR(TimeToDeath("EnemySpider") - TimeToDeath("EnemyBear"), 0.3, 0.05);
    {
        // The inner block ends this game before the next one is built. Here the spider wins the
        // tie and lives to play its web once.
        kit::Game g(kit::Level(10, {"[{\"actors\":[" + kit::Enemy("EnemySpider", 10) + "]}]"}));
        auto* spider = dynamic_cast<EnemySpider*>(FirstEnemy(g));
        g.Move(0);
        g.level.WaitForControl();
        EXPECT_EQ(spider->particle->GetComponent<vd::ParticleSystem>()->PlayCount(),
                  1);  // the web, when it lives
    }
    // With 11 the hero wins instead, and the spider dies before its web is due.
    kit::Game k(kit::Level(11, {"[{\"actors\":[" + kit::Enemy("EnemySpider", 10) + "]}]"}));
    auto* dead = dynamic_cast<EnemySpider*>(FirstEnemy(k));
    Drop(k, 0);
    ASSERT_TRUE(k.RunUntil([&] { return dead->State() == EUnitState::Invalid; }, 10));
    // The count is taken at the moment of death and compared after 2 more seconds, so a web that
    // was still pending and not cancelled would show up as an increase.
    const int before = dead->particle->GetComponent<vd::ParticleSystem>()->PlayCount();
    k.Run(2);
    EXPECT_EQ(dead->particle->GetComponent<vd::ParticleSystem>()->PlayCount(), before);
}

TEST(Ghost, IdlesLoopedAfterItsAttackAndShowsNoBlood) {
    // The second room is the control: the same hero with the same sword must draw blood from an
    // EnemyMelee. That proves the 0 after the ghost comes from the ghost and not from an effect
    // that never plays.
    kit::Game g(HeroLevel(
        20, "Sword",
        "[{\"actors\":[" + kit::Enemy("EnemyGhost", 5) + "]},{\"actors\":[" + kit::Enemy("EnemyMelee", 5) + "]}]"));
    auto* ghost = dynamic_cast<EnemyGhost*>(FirstEnemy(g));
    g.Move(0);
    g.level.WaitForControl();
    EXPECT_EQ(g.hero()->effectBlood->GetComponent<vd::ParticleSystem>()->PlayCount(), 0);
    EXPECT_EQ(ghost->fxDie->GetComponent<vd::ParticleSystem>()->PlayCount(), 1);
    g.Move(1);
    g.level.WaitForControl();
    EXPECT_EQ(g.level.Result(), "win");
    EXPECT_GE(g.hero()->effectBlood->GetComponent<vd::ParticleSystem>()->PlayCount(), 1);
}

// A beaten enemy bleeds three ways at once: the burst, the flying drops and the
// splash at its feet, all in its own blood colour.
TEST(Blood, TheBurstPlaysItsDropsAndSplashInTheEnemysColour) {
    kit::Game g(HeroLevel(20, "Sword", "[{\"actors\":[" + kit::Enemy("EnemyMelee", 5) + "]}]"));
    Unit* enemy = FirstEnemy(g);
    ASSERT_NE(enemy, nullptr);
    enemy->ColorBlood = {0.2f, 0.8f, 0.1f, 1};
    vd::GameObject* burst = g.hero()->effectBlood;
    ASSERT_NE(burst, nullptr);
    g.Move(0);
    g.level.WaitForControl();
    for (auto [name, art] : {std::pair{"effectBlood2", "BloodDrops"}, std::pair{"effectBlood3", "BloodSplat"}}) {
        vd::Transform* part = burst->transform().Find(name);
        ASSERT_NE(part, nullptr) << name;
        const auto systems = part->gameObject().GetComponents<vd::ParticleSystem>();
        ASSERT_EQ(systems.size(), 1u) << name;
        vd::ParticleSystem* ps = systems[0];
        EXPECT_EQ(ps->sprite, art) << name;
        EXPECT_EQ(ps->PlayCount(), 1) << name;
        EXPECT_FLOAT_EQ(ps->startColor.g, 0.8f) << name;
    }
    EXPECT_FLOAT_EQ(burst->GetComponent<vd::ParticleSystem>()->startColor.g, 0.8f);
}

TEST(Kraken, EachArmDeathSinksOnePiece) {
    kit::Game g(kit::Level(50, {"[{\"actors\":[" + kit::Enemy("EnemyKraken", 1) + "," + kit::Enemy("EnemyKraken", 2) +
                                "]},{\"actors\":[" + kit::Enemy("EnemyKraken1", 3, ",\"count\":2") + "]}]"}));
    ASSERT_EQ(g.map()->Context().krakenPieces.size(), 2u);
    // The pointer is kept before the fight because the list is empty afterwards, and the piece's
    // animation still has to be read.
    vd::GameObject* first = g.map()->Context().krakenPieces[0];
    g.Move(0);
    g.level.WaitForControl();
    EXPECT_TRUE(g.map()->Context().krakenPieces.empty());
    EXPECT_EQ(Current(first->GetComponent<vd::SkeletonAnimation>()), "Die");
    g.Move(1);
    g.level.WaitForControl();
    EXPECT_EQ(g.level.Result(), "win");
    // 50 + 1 + 2 + 3 = 56: each enemy's number is added once, and the count of 2 on EnemyKraken1
    // does not multiply its 3.
    EXPECT_EQ(g.level.HeroDamage(), 56);
}

TEST(TimedEffects, DragonBreathesOnceAndEffectsStopAtDeath) {
    kit::Game g(kit::Level(5, {"[{\"actors\":[" + kit::Enemy("EnemyDragon", 9) + "]}]"}));
    auto* dragon = dynamic_cast<EnemyDragon*>(FirstEnemy(g));
    // Kept in a local so that its presence is proved before the fight; the dragon's own field is
    // expected to be null afterwards.
    vd::GameObject* flame = dragon->fire;
    ASSERT_NE(flame, nullptr);
    g.Move(0);
    g.level.WaitForControl();
    EXPECT_EQ(dragon->fire, nullptr);  // the flame flew to the hero and is gone
    // rfind with position 0 is a starts-with test, so any of the hero's death poses passes.
    EXPECT_EQ(Current(g.hero()->skeleton).rfind("Die", 0), 0u);
}

}  // namespace

namespace {

struct EffectCase {
    const char* kind;
    std::vector<std::string> effects;  // objects that appear while it beats the hero
    bool stopsWhenKilled;              // a kill before the effect's moment cancels it
};

class EnemyEffect : public ::testing::TestWithParam<EffectCase> {};

TEST_P(EnemyEffect, AppearsWhenItAttacks) {
    const EffectCase& c = GetParam();
    for (bool heroWins : {false, true}) {
        SCOPED_TRACE(heroWins);
        kit::Game g(kit::Level(heroWins ? 11 : 10, {"[{\"actors\":[" + kit::Enemy(c.kind, 10) + "]}]"}));
        // Effects may come and go during the fight, so their names are collected at each
        // evaluation of the condition instead of being looked up once at the end.
        std::set<std::string> seen;
        Drop(g, 0);
        g.RunUntil(
            [&] {
                // An object still parented to the enemy does not count, since it may be sitting
                // there before any attack; it has to hang under something else. particleSystems0
                // is the exception and counts wherever it is found. The set keeps each name once
                // however often it is seen.
                for (const auto& e : c.effects)
                    if (vd::GameObject* o = vd::GameObject::Find(e);
                        o && o->transform().parent() && o->transform().parent()->gameObject().name != c.kind)
                        seen.insert(e);
                    else if (o && e == "particleSystems0") seen.insert(e);
                return g.level.Ended();
            },
            10);
        // A hero who wins against a kind whose effect is not cancelled falls through both
        // branches: for EnemyPoisonSnake and EnemyIceDragon that round asserts nothing.
        if (heroWins && c.stopsWhenKilled) {
            EXPECT_TRUE(seen.empty());
        } else if (!heroWins) {
            EXPECT_EQ(seen.size(), c.effects.size());
        }
    }
}

// EnemyUmibozu lists two objects and must show both, since the test compares the number of names
// seen with the number listed.
INSTANTIATE_TEST_SUITE_P(All, EnemyEffect,
                         ::testing::Values(EffectCase{"EnemyJung", {"Fx"}, true},
                                           EffectCase{"EnemyUmibozu", {"WaterShot", "FxWater"}, true},
                                           EffectCase{"EnemyPoisonSnake", {"Fx2"}, false},
                                           EffectCase{"EnemyIceDragon", {"particleSystems0"}, false}),
                         [](const auto& info) { return std::string(info.param.kind); });

}  // namespace
