// Room items, the princess and gems, used by the hero in headless games.
#include "level/LevelTestKit.h"

#include "actors/GemHandles.h"
#include "actors/ItemEquip.h"
#include "actors/ItemLock.h"
#include "actors/Princess.h"
#include "platform/Audio.h"
#include "ui/JumpAnimation.h"

namespace {

// Writes one room as JSON. Both arguments are the inside of an array, so several entries are
// joined with commas by the caller, and an empty string gives an empty array.
std::string Room(const std::string& actors, const std::string& items = "") {
    return "{\"actors\":[" + actors + "],\"items\":[" + items + "]}";
}

// One row of the table: the hero's starting number, the item as JSON, then the number and the
// equipped type expected after taking it.
struct ItemCase {
    const char* name;
    int hero;
    const char* item;
    int heroAfter;
    ItemType held;
};

class UseItem : public ::testing::TestWithParam<ItemCase> {};

// The item lies alone in the first room. The enemy of 1000 in the second is never visited and
// keeps the level unfinished, so the hero's number and turn can be checked after the item alone.
TEST_P(UseItem, ChangesTheHerosNumberByItsRule) {
    const ItemCase& c = GetParam();
    kit::Game g(kit::Level(c.hero, {"[" + Room("", c.item) + "," + Room(kit::Enemy("EnemyMelee", 1000)) + "]"}));
    EXPECT_TRUE(g.Move(0).accepted);
    EXPECT_EQ(g.level.HeroDamage(), c.heroAfter);
    EXPECT_EQ(g.hero()->EquipType, c.held);
    EXPECT_EQ(g.hero()->Turn(), ETurn::Drag);
    EXPECT_EQ(g.level.Result(), "unfinished");
}

// Food adds half the hero's number, rounded down: 11 gains 5 and becomes 16, while 1 gains 0 and
// stays 1. Only the sword is expected to change the equipped type; food and key leave it at None.
INSTANTIATE_TEST_SUITE_P(Kinds, UseItem,
                         ::testing::Values(ItemCase{"SwordAdds", 10, R"({"kind":"Sword","power":7})", 17,
                                                    ItemType::Sword},
                                           ItemCase{"FoodAddsHalf", 11, R"({"kind":"Food"})", 16, ItemType::None},
                                           ItemCase{"FoodAtOneAddsNothing", 1, R"({"kind":"Food"})", 1, ItemType::None},
                                           ItemCase{"KeyLeavesTheNumber", 9, R"({"kind":"Key"})", 9, ItemType::None}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Items, SwordIsWornAndKeyWithoutLockIsWornAndSwitchedOff) {
    kit::Game g(kit::Level(10, {"[" + Room("", R"({"kind":"Sword","power":1},{"kind":"Key","x":170})") + "," +
                                Room(kit::Enemy("EnemyMelee", 1000)) + "]"}));
    g.Move(0);
    g.Run(1);
    EXPECT_TRUE(g.hero()->hasKey);
    EXPECT_EQ(g.hero()->swordNames, (std::vector<std::string>{"Sword1", "Key"}));
    // The argument true includes inactive objects. The worn key is expected to be switched off, so
    // a search without it could miss the key and the loop would check nothing.
    auto keys = vd::FindObjectsOfType<ItemEquip>(true);
    for (ItemEquip* k : keys) {
        if (k->EquipType == ItemType::Key) {
            EXPECT_FALSE(k->gameObject().activeSelf());
        }
    }
}

// The hero visits the chest twice: first without the key, which must leave the level running and
// the hero draggable, then again after fetching the key from the second room.
TEST(Items, ChestWithoutAKeyHandsBackControlAndMakesTheKeysJump) {
    kit::Game g(kit::Level(10, {"[" + Room("", R"({"kind":"Chest"})") + "," + Room("", R"({"kind":"Key"})") + "]"},
                           "CollectChest"));
    g.Move(0);
    EXPECT_EQ(g.hero()->Turn(), ETurn::Drag);
    EXPECT_EQ(g.level.Result(), "unfinished");
    ItemEquip* key = nullptr;
    for (ItemEquip* k : vd::FindObjectsOfType<ItemEquip>())
        if (k->EquipType == ItemType::Key) key = k;
    ASSERT_NE(key, nullptr);
    EXPECT_NE(key->render->gameObject().GetComponent<JumpAnimation>(), nullptr);
    // With the key the chest opens and wins the chest level.
    g.Move(1);
    g.Move(0);
    g.level.WaitForControl();
    EXPECT_EQ(g.level.Result(), "win");
}

TEST(Items, TheChestDoesNotWinAKillLevelAndOtherItemsDoNotWinAChestLevel) {
    {
        kit::Game g(kit::Level(10, {"[" + Room("", R"({"kind":"Key","x":-60},{"kind":"Chest","x":160})") + "," +
                                    Room(kit::Enemy("EnemyMelee", 3)) + "]"}));
        g.Move(0);
        g.Run(3);
        EXPECT_EQ(g.level.Result(), "unfinished");
        EXPECT_EQ(g.hero()->Turn(), ETurn::Drag);
    }
    {
        // The reverse case: the goal is the chest, and the hero takes only the sword, so the level
        // must go on.
        kit::Game g(kit::Level(
            10, {"[" + Room("", R"({"kind":"Sword","power":2})") + "," + Room("", R"({"kind":"Chest"})") + "]"},
            "CollectChest"));
        g.Move(0);
        g.Run(2);
        EXPECT_EQ(g.level.Result(), "unfinished");
    }
}

// The first visit finds the lock closed and gives the turn back. After the key is fetched, the
// second visit wins, with the princess's canvas at order 130 and the lock faded to zero alpha.
TEST(Princess, LockedWithoutKeyThenRescuedWithTheKey) {
    kit::Game g(
        kit::Level(10, {"[" + Room(R"({"kind":"Princess","locked":true})") + "," + Room("", R"({"kind":"Key"})") + "]"},
                   "SavePrincess"));
    auto* princess = vd::FindObjectOfType<Princess>();
    g.Move(0);
    EXPECT_EQ(g.hero()->Turn(), ETurn::Drag);
    EXPECT_EQ(g.level.Result(), "unfinished");
    g.Move(1);
    EXPECT_TRUE(g.hero()->hasKey);
    g.Move(0);
    g.level.WaitForControl();
    EXPECT_EQ(g.level.Result(), "win");
    EXPECT_EQ(princess->canvas->sortingOrder, 130);
    EXPECT_NEAR(princess->LockObj()->color.a, 0, 1e-3);
}

// The goal here is KillAll and the room holds no enemy, so the rescue itself has to bring the win.
TEST(Princess, WithoutALockIsRescuedInAnyLevel) {
    kit::Game g(kit::Level(10, {"[" + Room(R"({"kind":"Princess"})") + "]"}, "KillAll"));
    g.Move(0);
    g.level.WaitForControl();
    EXPECT_EQ(g.level.Result(), "win");
}

TEST(KeyAndLock, TheKeyFliesToTheLockWhichOpensTheRoom) {
    kit::Game g(kit::Level(10, {"[" + Room("", R"({"kind":"Key"})") + "," +
                                Room(kit::Enemy("EnemyMelee", 2), R"({"kind":"Lock"})") + "]"}));
    auto* lock = vd::FindObjectOfType<ItemLock>();
    EXPECT_FALSE(g.Move(1).accepted);  // closed
    g.Move(0);
    // The steps add up to 4 seconds, which leaves half a second to spare before the lock is
    // checked.
    g.Run(4.5);  // 1 s wait, 1 s flight, then 1.5 s and a 0.5 s fade
    EXPECT_FALSE(lock->gameObject().activeSelf());
    EXPECT_EQ(lock->State(), EUnitState::Normal);
    EXPECT_TRUE(g.hero()->swordNames.empty());  // a key that flies to a lock is not worn
    EXPECT_TRUE(g.Move(1).accepted);
    g.level.WaitForControl();
    EXPECT_EQ(g.level.Result(), "win");
}

TEST(Gems, ActiveGemsFlyInTurnAndASecondCollectDoesNothing) {
    kit::Game g(kit::Level(
        10, {"[" + Room("", R"({"kind":"Gems","count":3,"duration":0.5,"durationIncreasePerGem":0.25})") + "]"},
        "CollectGold"));
    auto* group = vd::FindObjectOfType<GemHandles>();
    ASSERT_EQ(group->gems.size(), 3u);
    // Switching off the middle gem shows that the flight time counts active gems and not
    // positions: the third gem gets 0.5 + 0.25 = 0.75, where its index would give 1.0.
    group->gems[1]->gameObject().SetActive(false);
    g.Move(0);
    ASSERT_TRUE(group->Collected());
    EXPECT_FLOAT_EQ(group->gems[0]->tween()->Duration(), 0.5f);
    EXPECT_FALSE(group->gems[1]->tween());
    EXPECT_FLOAT_EQ(group->gems[2]->tween()->Duration(), 0.75f);
    // Clearing the record of played sounds first means that anything found in it afterwards came
    // from the second Collect.
    g.level.audio().played.clear();
    group->Collect(g.hero());
    EXPECT_TRUE(g.level.audio().played.empty());
    g.level.WaitForControl();
    EXPECT_EQ(g.level.Result(), "win");
}

}  // namespace
