// Every room-item kind used by the hero headless: the number change, the held
// weapon, the attachment worn, and what is left of the item afterwards.
#include <algorithm>

#include "actors/ItemEquip.h"
#include "actors/ItemTeleport.h"
#include "actors/ItemTrap.h"
#include "content/LevelTemplate.h"
#include "level/LevelTestKit.h"

namespace {

// A negative power leaves the field out, while 0 is written. Item("Trap", 3) gives
// {"kind":"Trap","power":3}. The text in more goes in as it is, so it has to start with its own
// comma.
std::string Item(const std::string& kind, int power = -1, const std::string& more = "") {
    return "{\"kind\":\"" + kind + "\"" + (power >= 0 ? ",\"power\":" + std::to_string(power) : "") + more + "}";
}

// One room with the item, and a second room with an enemy of 1 so the level does not end with the item.
std::string ItemLevel(int hero, const std::string& item, const std::string& equip = "None") {
    return "{\"homeTower\":{\"rooms\":[{\"actors\":[{\"kind\":\"Hero\",\"power\":" + std::to_string(hero) +
           ",\"equip\":\"" + equip + "\"}]}]},\"enemyTowers\":[{\"rooms\":[{\"items\":[" + item + "]},{\"actors\":[" +
           kit::Enemy("EnemyMelee", 1) + "]}]}]}";
}

::Item* FirstItem(kit::Game& g) {
    // The type is written ::Item here and below because the helper function Item in this namespace
    // hides the class name. An empty room and an object of another type both give null.
    return g.visit()->slots[0]->items.empty() ? nullptr : dynamic_cast<::Item*>(g.visit()->slots[0]->items[0]);
}

// The name is separate from the item's kind because Food and Bomb appear twice with different hero
// numbers, and test names must be unique.
struct ItemCase {
    const char* name;
    std::string item;
    int hero;
    int heroAfter;
    const char* heldAfter;   // the hero's EquipType afterwards
    const char* attachment;  // the attachment worn ("" none)
    bool objectActive;       // the item's object after use (a destroyed trap counts as inactive)
};

class ItemKind : public ::testing::TestWithParam<ItemCase> {};

TEST_P(ItemKind, ActsOnTheHeroByItsKind) {
    const ItemCase& c = GetParam();
    // Each case starts with a Knife in hand, so heldAfter shows whether the item replaced the
    // weapon or left it alone.
    kit::Game g(ItemLevel(c.hero, c.item, "Knife"));
    ::Item* item = FirstItem(g);
    ASSERT_NE(item, nullptr);
    vd::GameObject* object = &item->gameObject();
    // Copied before the move: a trap is destroyed by its use, and after that the item may only be
    // looked up by name, not through its pointer.
    const std::string name = object->name;
    auto move = g.Move(0);
    EXPECT_TRUE(move.accepted);
    g.level.WaitForControl();
    // The enemy of 1 in the second room is still standing, so using the item must not end the
    // level.
    EXPECT_EQ(g.level.Result(), "unfinished");
    EXPECT_EQ(g.hero()->Damage(), c.heroAfter);
    EXPECT_EQ(ToString(g.hero()->EquipType), c.heldAfter);
    const auto& worn = g.hero()->swordNames;
    if (std::string(c.attachment).empty()) {
        EXPECT_TRUE(worn.empty());
    } else {
        EXPECT_NE(std::find(worn.begin(), worn.end(), c.attachment), worn.end()) << c.attachment;
    }
    // A short run after control returns, so that a removal still due can take effect. Find then
    // gives null for an item switched off as well as for a destroyed one, which is why one flag
    // covers both.
    g.Run(0.1);
    const bool stillThere = vd::GameObject::Find(name) != nullptr;
    EXPECT_EQ(stillThere, c.objectActive);
}

// Halves are rounded down before they are applied. Food at 11 adds 5 and gives 16, and a Bomb at
// 11 takes 5 and leaves 6; at 1 the half is 0 and nothing changes. Multipliers work on the hero's
// number: Ice turns 10 into 50. Worn attachments carry the kind with a 1 appended, so Bow2 becomes
// Bow21.
INSTANTIATE_TEST_SUITE_P(
    All, ItemKind,
    ::testing::Values(ItemCase{"Gloves", Item("Gloves", 5), 10, 15, "Gloves", "Gloves1", false},
                      ItemCase{"Shield", Item("Shield", 5), 10, 15, "Knife", "Shield1",
                               false},  // the held weapon stays
                      ItemCase{"Axe", Item("Axe", 4), 10, 14, "Axe", "Axe1", false},
                      ItemCase{"SwordJapan", Item("SwordJapan", 4), 10, 14, "SwordJapan", "SwordJapan1", false},
                      ItemCase{"Shuriken", Item("Shuriken", 4), 10, 14, "Shuriken", "Shuriken1", false},
                      ItemCase{"SwordBlood", Item("SwordBlood", 4), 10, 14, "SwordBlood", "SwordBlood1", false},
                      ItemCase{"Mace", Item("Mace", 4), 10, 14, "Mace", "Mace1", false},
                      ItemCase{"Bow2", Item("Bow2", 4), 10, 14, "Bow2", "Bow21", false},
                      ItemCase{"Polllaxe", Item("Polllaxe", 4), 10, 14, "Polllaxe", "Polllaxe1", false},
                      ItemCase{"HolyWaterDoubles", Item("HolyWater"), 10, 20, "Knife", "", false},
                      ItemCase{"IceTimesFive", Item("Ice"), 10, 50, "Ice", "Ice1", false},
                      ItemCase{"FireTimesThree", Item("Fire"), 10, 30, "Fire", "Fire1", false},
                      ItemCase{"ElectricTimesFour", Item("Electric"), 10, 40, "Electric", "Electric1", false},
                      ItemCase{"PoisonTimesSix", Item("Poison"), 10, 60, "Poison", "Poison1", false},
                      ItemCase{"FoodAtOneAddsNothing", Item("Food"), 1, 1, "Knife", "", false},
                      ItemCase{"FoodAddsHalf", Item("Food"), 11, 16, "Knife", "", false},
                      ItemCase{"BrokenBrickCosts", Item("BrokenBrick", 3), 10, 7, "Knife", "", false},
                      ItemCase{"TrapCostsAndIsDestroyed", Item("Trap", 3), 10, 7, "Knife", "", false},
                      ItemCase{"BombTakesHalf", Item("Bomb"), 11, 6, "Knife", "", false},
                      ItemCase{"BombAtOneTakesNothing", Item("Bomb"), 1, 1, "Knife", "", false},
                      ItemCase{"BowCostsAndStays", Item("Bow", 3), 10, 7, "Knife", "", true}),
    [](const auto& info) { return std::string(info.param.name); });

struct DeadlyCase {
    const char* kind;
    bool staysNormal;  // left as it was (a spike trap is destroyed all the same)
};

class DeadlyTrap : public ::testing::TestWithParam<DeadlyCase> {};

TEST_P(DeadlyTrap, KillsAHeroItOutnumbers) {
    const DeadlyCase& c = GetParam();
    // 5 against 5: the cost would leave the hero with 0, and that already loses. Equal numbers are
    // enough.
    kit::Game g(ItemLevel(5, Item(c.kind, 5)));
    ::Item* trap = FirstItem(g);
    const std::string name = trap->gameObject().name;
    g.Move(0);
    g.level.WaitForControl();
    EXPECT_EQ(g.level.Result(), "lose");
    g.Run(0.1);
    vd::GameObject* left = vd::GameObject::Find(name);
    // The trap pointer is only followed in this branch. A spike trap's object is gone by now, so
    // in the other branch the lookup by name is all that may be used.
    if (c.staysNormal) {
        ASSERT_NE(left, nullptr);
        EXPECT_EQ(trap->State(), EUnitState::Normal);
        EXPECT_TRUE(trap->gameObject().activeSelf());
    } else {
        EXPECT_EQ(left, nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(All, DeadlyTrap,
                         ::testing::Values(DeadlyCase{"BrokenBrick", true}, DeadlyCase{"Bow", true},
                                           DeadlyCase{"Trap", false}),
                         [](const auto& info) { return std::string(info.param.kind); });

TEST(Bomb, NeverKills) {
    // Covers 1, where the half is 0, and both even and odd numbers: 2 leaves 1, 3 leaves 2, 7
    // leaves 4, 1000 leaves 500. At least 1 remains each time.
    for (int hero : {1, 2, 3, 7, 1000}) {
        kit::Game g(ItemLevel(hero, Item("Bomb")));
        g.Move(0);
        g.level.WaitForControl();
        EXPECT_EQ(g.level.Result(), "unfinished") << hero;
        EXPECT_EQ(g.hero()->Damage(), hero - hero / 2);
    }
}

TEST(Teleport, MovesTheHeroToItsPartnerAndHandsTheTurnBack) {
    // Three rooms: the entrance, a 30 that would beat the hero's 10, and the far room with a 3 and
    // the other teleport. The shared pair value "a" is what links the two items.
    const std::string level =
        "{\"homeTower\":{\"rooms\":[{\"actors\":[{\"kind\":\"Hero\",\"power\":10}]}]},\"enemyTowers\":[{"
        "\"rooms\":["
        "{\"items\":[" +
        Item("ItemTeleport", -1, ",\"pair\":\"a\"") +
        "]},"
        "{\"actors\":[" +
        kit::Enemy("EnemyMelee", 30) +
        "]},"
        "{\"actors\":[" +
        kit::Enemy("EnemyMelee", 3) + "],\"items\":[" + Item("ItemTeleport", -1, ",\"pair\":\"a\"") + "]}]}]}";
    kit::Game g(level);
    RoomTower* far = g.visit()->slots[2];
    auto* from = dynamic_cast<ItemTeleport*>(FirstItem(g));
    ASSERT_NE(from, nullptr);
    // The link must exist once the level is loaded, before any move, and it has to run both ways.
    ASSERT_NE(from->itemTeleport, nullptr);
    ItemTeleport* to = from->itemTeleport;
    EXPECT_EQ(to->itemTeleport, from);
    g.Move(0);
    g.level.WaitForControl();
    // Through the teleport the hero beat the 3 in the far room, and never met the 30.
    EXPECT_EQ(g.hero()->ParentRoom(), far);
    // 10 + 3. The single move covers the entrance, the jump and the fight in the far room.
    EXPECT_EQ(g.hero()->Damage(), 13);
    // Both ends are used up by one trip, also the one the hero only came out of.
    EXPECT_EQ(from->State(), EUnitState::Invalid);
    EXPECT_EQ(to->State(), EUnitState::Invalid);
    EXPECT_FALSE(to->gameObject().activeSelf());
    // The turn must be back at Drag or the player could not go on, and the hero must be fully
    // visible again after the jump.
    EXPECT_EQ(g.hero()->Turn(), ETurn::Drag);
    EXPECT_FLOAT_EQ(g.hero()->skeleton->skeleton.color.a, 1.0f);
}

TEST(Teleport, ALevelFileMustNameThePair) {
    // Only the parser runs here, no game is built. The item has no pair, so parsing must fail, and
    // the message must name the path of the field so that the author of a level can find it.
    auto level = LevelTemplate::Parse(ItemLevel(5, Item("ItemTeleport")), "t.json");
    EXPECT_FALSE(level);
    EXPECT_NE(level.error().find("items[0].pair"), std::string::npos) << level.error();
}

}  // namespace
