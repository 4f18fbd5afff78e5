// The hero's looks that tell the player what happened (attacks by weapon, hit
// effects only on a win, attachments, the key's two ways), the drag figure,
// and the in-level tutorials played through as a player would.
#include <algorithm>

#include "actors/Hero.h"
#include "actors/ItemEquip.h"
#include "actors/ItemLock.h"
#include "actors/Onboarding.h"
#include "data/Data.h"
#include "level/LevelTestKit.h"
#include "platform/Addressables.h"
#include "platform/Camera.h"
#include "platform/ParticleSystem.h"

namespace {

// Gives "" when there is no skeleton, no animation state or nothing on track 0, so a check on the
// name fails with a readable message instead of crashing.
std::string Current(vd::SkeletonAnimation* s) {
    if (!s || !s->AnimationStateOrNull()) return "";
    auto e = s->AnimationStateOrNull()->GetCurrent(0);
    return e ? e->animationName : "";
}

// Starts the drag and returns without running the fight, so that a test can look at the hero in
// the middle of its attack.
void Drop(kit::Game& g, int room) {
    const vd::Vec3 at = g.visit()->slots[room]->transform().position();
    g.level.DragHeroTo(at.x, at.y);
}

// The text in top is pasted in front of homeTower and must end with its own comma, as the tutorial
// levels below do. The rooms must be a finished JSON array.
std::string Level(int hero, const std::string& equip, const std::string& rooms, const std::string& top = "") {
    return "{" + top + "\"homeTower\":{\"rooms\":[{\"actors\":[{\"kind\":\"Hero\",\"power\":" + std::to_string(hero) +
           ",\"equip\":\"" + equip + "\"}]}]},\"enemyTowers\":[{\"rooms\":" + rooms + "}]}";
}

std::string OneEnemy(int power) { return "[{\"actors\":[" + kit::Enemy("EnemyMelee", power) + "]}]"; }

// A missing effect gives -1, which matches neither the 0 nor the 1 the tests expect, so it cannot
// pass for one that simply did not play.
int Plays(vd::GameObject* fx) { return fx ? fx->GetComponent<vd::ParticleSystem>()->PlayCount() : -1; }

TEST(HeroAttack, BareHandsShowTheHitOnlyWhenTheHeroWins) {
    for (bool wins : {false, true}) {
        SCOPED_TRACE(wins);
        // 11 wins against 10 and 10 loses the tie, so the two rounds differ only in who wins.
        kit::Game g(Level(wins ? 11 : 10, "None", OneEnemy(10)));
        Drop(g, 0);
        ASSERT_TRUE(g.RunUntil([&] { return g.hero()->Turn() == ETurn::Attacking; }, 10));
        const std::string anim = Current(g.hero()->skeleton);
        EXPECT_TRUE(anim == "AttackHit" || anim == "AttackHit2") << anim;
        // Pins the moment of the hit: nothing 0.45 s into the attack, and the effect by 0.55 s,
        // but only for a winning hero. Changing the delay means moving both steps.
        g.Run(0.45);
        EXPECT_EQ(Plays(g.hero()->effectHitEnemy), 0);
        g.Run(0.1);
        EXPECT_EQ(Plays(g.hero()->effectHitEnemy), wins ? 1 : 0);
    }
}

TEST(HeroAttack, ElementalShotFliesOnlyWhenTheHeroWins) {
    for (bool wins : {false, true}) {
        SCOPED_TRACE(wins);
        kit::Game g(Level(wins ? 11 : 10, "Fire", OneEnemy(10)));
        Drop(g, 0);
        ASSERT_TRUE(g.RunUntil([&] { return g.hero()->Turn() == ETurn::Attacking; }, 10));
        EXPECT_EQ(Current(g.hero()->skeleton), "AttackElemental");
        bool shot = false;
        // The condition stores what it finds in shot and stops at the first sighting. For a losing
        // hero it runs to the 1.3 limit, and shot stays false.
        g.RunUntil([&] { return (shot = vd::GameObject::Find("effectFire") != nullptr); }, 1.3);
        EXPECT_EQ(shot, wins);
    }
}

// Some weapons have several attacks, so any of the listed animations is accepted.
struct AttackCase {
    const char* held;
    std::vector<std::string> anims;
};

class HeldAttack : public ::testing::TestWithParam<AttackCase> {};

TEST_P(HeldAttack, PlaysTheWeaponsAttack) {
    const AttackCase& c = GetParam();
    // 11 against 10, so that the fight can be played through to a win after the animation has been
    // checked.
    kit::Game g(Level(11, c.held, OneEnemy(10)));
    Drop(g, 0);
    ASSERT_TRUE(g.RunUntil([&] { return g.hero()->Turn() == ETurn::Attacking; }, 10));
    const std::string anim = Current(g.hero()->skeleton);
    EXPECT_NE(std::find(c.anims.begin(), c.anims.end(), anim), c.anims.end()) << anim;
    g.level.WaitForControl();
    EXPECT_EQ(g.level.Result(), "win");  // every attack carries its hit and end events
}

INSTANTIATE_TEST_SUITE_P(All, HeldAttack,
                         ::testing::Values(AttackCase{"Sword", {"Attack", "AttackSword", "AttackSword2"}},
                                           AttackCase{"SwordJapan", {"AttackKiemJapan"}},
                                           AttackCase{"Shuriken", {"Shuriken"}},
                                           AttackCase{"SwordBlood", {"AttackSword3"}},
                                           AttackCase{"Ice", {"AttackElemental"}}, AttackCase{"Mace", {"AttackMace"}},
                                           AttackCase{"Bow2", {"AttackBow"}}, AttackCase{"Polllaxe", {"AttackPollaxe"}},
                                           AttackCase{"Gloves", {"AttackGlove2"}},
                                           AttackCase{"Knife", {"AttackKnife", "AttackKnife2"}},
                                           AttackCase{"Axe", {"AttackAxe", "AttackAxe2"}}),
                         [](const auto& info) { return std::string(info.param.held); });

TEST(HeroLooks, GlovesOpenWithOpen2AndRunUnarmed) {
    kit::Game g(Level(10, "Gloves", OneEnemy(1)));
    // The animation calls are made directly on the hero, with no move and no time run in between,
    // so each check sees exactly the pose that the call before it set.
    g.hero()->PlayUseItem(ItemType::None);
    EXPECT_EQ(Current(g.hero()->skeleton), "Open2");
    g.hero()->PLayMove(true);
    EXPECT_EQ(Current(g.hero()->skeleton), "Run");
    g.hero()->EquipType = ItemType::Mace;
    g.hero()->PlayUseItem(ItemType::Chest);
    EXPECT_EQ(Current(g.hero()->skeleton), "Open1");
}

TEST(HeroLooks, ASecondWeaponKeepsTheFirstAttachment) {
    // Both items lie in the same room, so a single move makes the hero take the knife and then
    // keep it on while the shield is added.
    kit::Game g(Level(10, "None",
                      "[{\"items\":[{\"kind\":\"Knife\",\"power\":2},{\"kind\":\"Shield\",\"power\":2}]}," +
                          std::string("{\"actors\":[") + kit::Enemy("EnemyMelee", 1) + "]}]"));
    g.Move(0);
    g.level.WaitForControl();
    auto worn = g.hero()->swordNames;
    // Sorted because the order of wearing is not what is tested. The exact comparison also fails
    // if anything extra is worn.
    std::sort(worn.begin(), worn.end());
    EXPECT_EQ(worn, (std::vector<std::string>{"Knife1", "Shield1"}));
    // swordNames is only the hero's own list; the skin's parts are what the skeleton is built
    // from. Both must agree, or an item would be recorded but not shown.
    const auto& parts = g.hero()->skeleton->skeleton.skin().parts;
    EXPECT_NE(std::find(parts.begin(), parts.end(), "Knife1"), parts.end());
    EXPECT_NE(std::find(parts.begin(), parts.end(), "Shield1"), parts.end());
}

TEST(Key, WithoutALockIsWornAndPutAway) {
    kit::Game g(
        Level(10, "None", "[{\"items\":[{\"kind\":\"Key\"}]},{\"actors\":[" + kit::Enemy("EnemyMelee", 1) + "]}]"));
    auto* key = dynamic_cast<ItemEquip*>(g.visit()->slots[0]->items[0]);
    g.Move(0);
    g.level.WaitForControl();
    // Control comes back before the key has been put away, so a little more time is run before its
    // object is checked.
    g.Run(0.6);
    EXPECT_TRUE(g.hero()->hasKey);
    EXPECT_EQ(g.hero()->swordNames, (std::vector<std::string>{"Key"}));
    EXPECT_FALSE(key->gameObject().activeSelf());
}

TEST(Key, WithALockFliesToItAndOpensIt) {
    kit::Game g(Level(10, "None",
                      "[{\"items\":[{\"kind\":\"Key\"}]},{\"actors\":[" + kit::Enemy("EnemyMelee", 1) +
                          "],\"items\":[{\"kind\":\"Lock\"}]}]"));
    // The lock shares a room with the enemy, so it is fetched before the move and its pointer is
    // used to see whether it has opened.
    ItemLock* lock = g.gc()->GetItemLock();
    ASSERT_NE(lock, nullptr);
    g.Move(0);
    g.level.WaitForControl();
    // Leaves time for the key's flight and the opening of the lock, both of which may still be
    // going on when control returns.
    g.Run(4.5);
    EXPECT_TRUE(g.hero()->hasKey);
    EXPECT_TRUE(g.hero()->swordNames.empty());  // the key went to the lock, not onto the hero
    EXPECT_FALSE(lock->gameObject().activeSelf());
    // With the lock gone the room behind it can be entered and won, which shows that opening it
    // has more than a visual effect.
    g.Move(1);
    g.level.WaitForControl();
    EXPECT_EQ(g.level.Result(), "win");
}

TEST(HeroFigure, DropsIntoTheRoomUnderThePointerOrGoesBack) {
    kit::Game g(Level(10, "None", OneEnemy(1)));
    auto* figure = vd::GameObject::Create("Figure")->AddComponent<Hero>();
    // The starting place. A release over no room must bring the figure back to exactly this point.
    figure->transform().SetPosition({-5, -8, 0});
    vd::PointerInput* input = vd::PointerInput::Current();
    ASSERT_NE(input, nullptr);
    vd::PointerEventData e;
    figure->OnPointerDown(e);
    EXPECT_TRUE(figure->Dragging());
    e.position = {0, 0};  // a corner of the screen, over no room
    figure->OnPointerUp(e);
    EXPECT_FLOAT_EQ(figure->transform().position().x, -5);
    EXPECT_FLOAT_EQ(figure->transform().position().y, -8);
    // Released over the enemy's first room: it joins the room at its spawn point.
    RoomTower* room = g.visit()->slots[0];
    // Pointer events carry screen coordinates while rooms are placed in the world, so the room's
    // position is converted through the main camera first.
    const vd::Vec3 screen = vd::Camera::main()->WorldToScreenPoint(room->transform().position());
    figure->OnPointerDown(e);
    e.position = {screen.x, screen.y};
    figure->OnPointerUp(e);
    // Joining a room means becoming a child of it and standing at its spawn point, not staying
    // where the pointer let go.
    EXPECT_EQ(figure->transform().parent(), &room->transform());
    EXPECT_NEAR(figure->transform().position().x, room->spawnPoint->position().x, 1e-3);
    EXPECT_NEAR(figure->transform().position().y, room->spawnPoint->position().y, 1e-3);
}

// --- tutorials -------------------------------------------------------------------------------

TEST(Tutorial, StepsShowOneHintPerDropAndAreRememberedForTheLevel) {
    const std::string level =
        Level(20, "None",
              "[{\"actors\":[" + kit::Enemy("EnemyMelee", 1) + "]},{\"actors\":[" + kit::Enemy("EnemyMelee", 2) + "]}]",
              "\"tutorial\":\"tap\",");
    // The 4 is the level's number, and the key "Onboarding4" checked further down ends in it.
    // Loading again with the same number is what makes the tutorial count as seen.
    kit::Game g(level, 4);
    Onboarding* ob = Onboarding::Instance();
    ASSERT_NE(ob, nullptr);
    // One round for each of the two rooms to be fought, so each drop has its own hint.
    ASSERT_EQ(ob->Rounds.size(), 2u);
    g.Run(0.1);
    EXPECT_TRUE(g.map()->Context().onboarding);
    EXPECT_TRUE(ob->Rounds[0]->activeSelf());
    Drop(g, 0);
    EXPECT_FALSE(g.map()->Context().onboarding);  // cleared by the drop, before the landing
    EXPECT_FALSE(ob->Rounds[0]->activeSelf());
    g.level.WaitForControl();
    EXPECT_TRUE(ob->Rounds[1]->activeSelf());
    EXPECT_TRUE(g.map()->Context().onboarding);
    // The last drop also ends the tutorial itself. Instance is null from here on, so ob must not
    // be used any more.
    Drop(g, 1);
    EXPECT_FALSE(g.map()->Context().onboarding);
    EXPECT_EQ(Onboarding::Instance(), nullptr);
    g.level.WaitForControl();
    EXPECT_EQ(g.level.Result(), "win");
    EXPECT_TRUE(Data::IsUnlocked("Onboarding4"));
    // Played again, the level shows no hint and never holds the hero.
    ASSERT_TRUE(g.level.Load(4, level).ok());
    g.Run(0.5);
    EXPECT_EQ(Onboarding::Instance(), nullptr);
    EXPECT_FALSE(g.map()->Context().onboarding);
}

TEST(Tutorial, FirstLevelHandThenPowerNumbersWhileTheHeroWaits) {
    // No level number is passed, and the tutorial is remembered under "Onboarding0".
    kit::Game g(Level(20, "None", OneEnemy(5), "\"tutorial\":\"drag\","));
    Onboarding1* ob = Onboarding1::Instance();
    ASSERT_NE(ob, nullptr);
    g.Run(2);
    EXPECT_TRUE(g.map()->Context().onboarding);
    EXPECT_TRUE(ob->Round1->activeSelf());
    EXPECT_GE(ob->hand.Presses(), 2);  // the hand loops
    // The drop swaps the hand for the explanation at once. The steps after it are timed from this
    // drop: the hero's background by 0.35 s, the second text by 1.85 s, and everything closed by
    // 3.45 s.
    Drop(g, 0);
    EXPECT_TRUE(ob->Round2->activeSelf());
    EXPECT_FALSE(ob->Round1->activeSelf());
    EXPECT_FALSE(ob->Text2->activeSelf());
    g.Run(0.35);
    EXPECT_TRUE(ob->TextBackgroundHero->activeSelf());
    EXPECT_FALSE(ob->Arrow->activeSelf());
    g.Run(1.5);
    EXPECT_TRUE(ob->Text2->activeSelf());
    EXPECT_EQ(g.hero()->Damage(), 20);  // still waiting: no fight during the explanation
    g.Run(1.6);
    // Clearing this flag lets the waiting hero go. The fight only runs in the wait below, and ob
    // is not touched again because the tutorial's instance is gone.
    EXPECT_FALSE(g.map()->Context().onboarding);
    EXPECT_EQ(Onboarding1::Instance(), nullptr);
    g.level.WaitForControl();
    EXPECT_EQ(g.level.Result(), "win");
    EXPECT_TRUE(Data::IsUnlocked("Onboarding0"));
}

TEST(Tutorial, TheFirstLevelTakesOnlyTheRoomItPointsAtAndCannotBeLost) {
    vd::Log::SetEcho(false);
    vd::Addressables::ClearRegistered();  // the shipped first level, not a test's
    HeadlessLevel level;
    ASSERT_TRUE(level.Load(0).ok());  // fresh player data
    level.host().RunFor(0.5, level.dt());
    Onboarding1* ob = Onboarding1::Instance();
    ASSERT_NE(ob, nullptr);
    const int start = level.HeroDamage();
    // Every room but the one the hand points at refuses the drop: the hero comes back.
    const int pointed = 1;
    for (int room = 0; room < level.EnemyRoomCount(); ++room) {
        if (room == pointed) continue;
        auto moved = level.Move(room);
        ASSERT_TRUE(moved) << moved.error();
        EXPECT_FALSE(moved->accepted) << "room " << room;
        EXPECT_EQ(level.HeroDamage(), start);
        EXPECT_TRUE(ob->Round1->activeSelf());
    }
    auto moved = level.Move(pointed);
    ASSERT_TRUE(moved) << moved.error();
    EXPECT_TRUE(moved->accepted);
    EXPECT_GT(level.HeroDamage(), start) << "the tutorial's own words: a bigger number wins and grows";
    // Whatever the player does next, the level is won.
    while (!level.Ended()) ASSERT_TRUE(level.Move(0));
    EXPECT_EQ(level.Result(), "win");
}

TEST(Tutorial, ALostTutorialLevelShowsItsTutorialAgain) {
    // A tap tutorial over three rooms, pointing at each in turn (a cleared room leaves the list when
    // the hero moves on): the hero of 10 grows to 27 and meets the 40.
    const std::string level =
        Level(10, "None",
              "[{\"actors\":[" + kit::Enemy("EnemyMelee", 5) + "]},{\"actors\":[" + kit::Enemy("EnemyMelee", 12) +
                  "]},{\"actors\":[" + kit::Enemy("EnemyMelee", 40) + "]}]",
              "\"tutorial\":\"tap\",\"hints\":[0,1,1],");
    kit::Game g(level, 4);
    g.Run(0.1);
    ASSERT_NE(Onboarding::Instance(), nullptr);
    EXPECT_FALSE(g.Move(2).accepted) << "the first step points at room 0";
    for (int room : {0, 1, 1}) g.Move(room);
    ASSERT_EQ(g.level.Result(), "lose");
    EXPECT_FALSE(Data::IsUnlocked("Onboarding4"));
    ASSERT_TRUE(g.level.Load(4, level).ok());
    g.Run(0.5);
    ASSERT_NE(Onboarding::Instance(), nullptr);
    EXPECT_TRUE(g.map()->Context().onboarding);
    EXPECT_TRUE(Onboarding::Instance()->Rounds[0]->activeSelf());
}

}  // namespace
