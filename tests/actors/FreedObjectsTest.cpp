// Objects that die before a delayed step reaches them: each step holds a weak handle
// and finds the object gone instead of using freed memory (run under the sanitizer
// build, these levels read freed memory without the handles).
#include "level/LevelTestKit.h"

#include "actors/ItemTeleport.h"
#include "platform/Canvas.h"
#include "platform/Ref.h"

namespace {

std::string Room(const std::string& actors, const std::string& items = "") {
    return "{\"actors\":[" + actors + "],\"items\":[" + items + "]}";
}

TEST(FreedObjects, ARefReadsAsNullOnceItsObjectIsFreed) {
    kit::Game g(kit::Level(10, {"[" + Room(kit::Enemy("EnemyMelee", 50)) + "]"}));
    vd::GameObject* o = vd::GameObject::Create("Short-lived");
    vd::Ref<vd::GameObject> object = o;
    vd::Ref<vd::Canvas> component = o->AddComponent<vd::Canvas>();
    vd::GameObject::Destroy(o);
    EXPECT_EQ(object.get(), o) << "alive until the end of the frame";
    g.Run(0.05);
    EXPECT_EQ(object.get(), nullptr);
    EXPECT_EQ(component.get(), nullptr);
}

TEST(FreedObjects, AKrakenKilledBeforeItsArmsLeavesTheArmsNothingFreedToTouch) {
    // The kraken (with two pieces) in the first room, an arm in the second: the kraken dies
    // first, and its room, pieces and all, is removed once the hero leaves it for the arm,
    // whose death then asks for a piece.
    kit::Game g(kit::Level(10, {"[" + Room(kit::Enemy("EnemyKraken1", 5, ",\"count\":2")) + "," +
                                Room(kit::Enemy("EnemyKraken", 7)) + "]"}));
    ASSERT_EQ(g.map()->Context().krakenPieces.size(), 2u);
    EXPECT_TRUE(g.Move(0).accepted);
    g.level.WaitForControl();
    ASSERT_EQ(g.level.Result(), "unfinished");
    const int arm = static_cast<int>(g.visit()->slots.size()) - 1;
    EXPECT_TRUE(g.Move(arm).accepted);
    g.level.WaitForControl();
    g.Run(3);
    EXPECT_EQ(g.level.Result(), "win");
    EXPECT_EQ(g.level.HeroDamage(), 22);
    for (const auto& piece : g.map()->Context().krakenPieces)
        EXPECT_EQ(piece.get(), nullptr) << "freed with the kraken's room";
}

TEST(FreedObjects, ATrapInAChestLevelIsGoneBeforeTheGoalCheckAndTheHeroSearchesOn) {
    // The trap removes itself 0.7 s after the hero reaches it; the goal check comes at 1.2 s.
    kit::Game g(kit::Level(
        10,
        {"[" + Room("", "{\"kind\":\"Trap\",\"power\":3}") + "," +
         Room(kit::Enemy("EnemyMelee", 1), "{\"kind\":\"Key\"}") + "," + Room("", "{\"kind\":\"Chest\"}") + "]"},
        "CollectChest"));
    EXPECT_TRUE(g.Move(0).accepted);
    g.level.WaitForControl();
    EXPECT_EQ(g.level.Result(), "unfinished");
    EXPECT_EQ(g.level.HeroDamage(), 7);
    EXPECT_EQ(g.hero()->Turn(), ETurn::Drag);
}

TEST(FreedObjects, ATeleportWhosePartnerIsGoneLeavesTheHeroWhereItStands) {
    // Three ends of one pair (a faulty file; `play` and `levels check` refuse it): the first
    // two are partners and the third leads to the first. The hero takes the third end to the
    // first, walks on, and the first end is freed with its emptied room; the second end's
    // partner is then gone when the hero takes it.
    const std::string end = "{\"kind\":\"ItemTeleport\",\"pair\":\"a\"}";
    kit::Game g(kit::Level(10, {"[" + Room("", end) + "," + Room(kit::Enemy("EnemyMelee", 3), end) + "," +
                                Room("", end) + "," + Room(kit::Enemy("EnemyMelee", 30)) + "]"}));
    std::vector<ItemTeleport*> ends = vd::FindObjectsOfType<ItemTeleport>();
    ASSERT_EQ(ends.size(), 3u);
    RoomTower* firstRoom = g.visit()->slots[0];
    RoomTower* secondRoom = g.visit()->slots[1];
    g.Move(2);
    g.level.WaitForControl();
    ASSERT_EQ(g.hero()->ParentRoom(), firstRoom) << "the third end leads to the first";
    const vd::Ref<ItemTeleport> first = ends[0];
    g.Move(1);
    g.level.WaitForControl();
    EXPECT_EQ(first.get(), nullptr) << "freed with its room";
    EXPECT_EQ(g.level.HeroDamage(), 13);
    EXPECT_EQ(g.level.Result(), "unfinished");
    EXPECT_EQ(g.hero()->Turn(), ETurn::Drag);
    EXPECT_EQ(g.hero()->ParentRoom(), secondRoom);
    EXPECT_FLOAT_EQ(g.hero()->skeleton->skeleton.color.a, 1.0f);
}

}  // namespace
