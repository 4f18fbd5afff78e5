// Rooms, towers and the drop rules, played with the scripted pointer.
#include "LevelTestKit.h"

#include "actors/ItemLock.h"
#include "platform/Audio.h"
#include "platform/PointerInput.h"

namespace {

std::string Room(const std::string& actors, const std::string& items = "") {
    return "{\"actors\":[" + actors + "],\"items\":[" + items + "]}";
}

TEST(Drop, OutsideEveryRoomOrOnTheHomeTowerPutsTheHeroBack) {
    kit::Game g(kit::Level(10, {"[" + Room(kit::Enemy("EnemyMelee", 5)) + "]"}));
    Player* hero = g.hero();
    RoomTower* home = g.map()->homeTower->slots[0];
    // The local position is compared because the hero must come back to the same spot within his
    // room, not merely to the same parent.
    const vd::Vec3 start = hero->transform().localPosition();
    g.level.DragHeroTo(0, 10);  // the sky between the towers
    EXPECT_EQ(hero->Turn(), ETurn::Drag);
    EXPECT_EQ(hero->transform().parent(), &home->transform());
    EXPECT_NEAR(hero->transform().localPosition().x, start.x, 1e-3);
    const vd::Vec3 homeAt = home->transform().position();
    // This drop lands beside the centre of his own home room. It costs no turn either: he keeps
    // his parent and can be dragged again.
    g.level.DragHeroTo(homeAt.x + 1, homeAt.y);
    EXPECT_EQ(hero->transform().parent(), &home->transform());
    EXPECT_EQ(hero->Turn(), ETurn::Drag);
}

TEST(Drop, PressAndReleaseWithoutMovingPlaysBothSoundsAndChangesNothing) {
    kit::Game g(kit::Level(10, {"[" + Room(kit::Enemy("EnemyMelee", 5)) + "]"}));
    // Sounds from loading are cleared, so that the searches below find only what this tap played.
    g.level.audio().played.clear();
    const vd::Vec3 at = g.hero()->transform().position();
    g.level.pointer().TapWorld(at);
    const auto& played = g.level.audio().played;
    EXPECT_NE(std::find(played.begin(), played.end(), "HeroDrag"), played.end());
    EXPECT_NE(std::find(played.begin(), played.end(), "HeroDrop"), played.end());
    EXPECT_EQ(g.hero()->Turn(), ETurn::Drag);
    EXPECT_NEAR(g.hero()->transform().position().x, at.x, 1e-3);
}

TEST(Drop, PressWhileNotPlayableDoesNothing) {
    kit::Game g(kit::Level(10, {"[" + Room(kit::Enemy("EnemyMelee", 5)) + "]"}));
    // The state is set directly, without a fight. The drag then aims at a room the hero could win
    // (10 against 5), so only the state can be what stops it.
    g.map()->Context().gameState = EGameState::Win;
    g.level.audio().played.clear();
    g.level.DragHeroTo(g.visit()->slots[0]->transform().position().x, g.visit()->slots[0]->transform().position().y);
    // No sound at all means that the press itself was ignored, not that a drag began and was then
    // refused.
    EXPECT_TRUE(g.level.audio().played.empty());
    EXPECT_EQ(g.hero()->Turn(), ETurn::Drag);
    EXPECT_EQ(g.hero()->transform().parent(), &g.map()->homeTower->slots[0]->transform());
}

TEST(Drop, EmptyRoomIsRefusedAndEmptiedRoomsMoveToTheHomeTower) {
    // Rooms: an enemy, an empty room, another enemy with a sword beside it.
    kit::Game g(kit::Level(20, {"[" + Room(kit::Enemy("EnemyMelee", 5)) + "," + Room("") + "," +
                                Room(kit::Enemy("EnemyMelee", 3), "{\"kind\":\"Sword\",\"power\":2}") + "]"}));
    // The refusal leaves the hero at home, so the next move still starts from there.
    EXPECT_FALSE(g.Move(1).accepted);
    EXPECT_TRUE(g.Move(0).accepted);
    // The hero gains the power of the enemy he beats: 20 + 5 = 25. The emptied room stays in place
    // while he stands in it, hence still three rooms and one.
    EXPECT_EQ(g.level.HeroDamage(), 25);
    EXPECT_EQ(g.visit()->slots.size(), 3u);
    EXPECT_EQ(g.map()->homeTower->slots.size(), 1u);
    // Leaving the emptied room: it goes, and the home tower grows by one.
    EXPECT_TRUE(g.Move(2).accepted);
    // The room changes towers over some time after the hero leaves it; the sizes are read once
    // that has settled.
    g.Run(1);
    EXPECT_EQ(g.visit()->slots.size(), 2u);
    EXPECT_EQ(g.map()->homeTower->slots.size(), 2u);
    EXPECT_EQ(g.level.Result(), "win");
    // The last room gives 3 for its enemy and 2 for the sword: 25 + 3 + 2 = 30.
    EXPECT_EQ(g.level.HeroDamage(), 30);
}

TEST(Drop, RoomStillHoldingSomethingStaysInTheEnemyTower) {
    // Room 0 holds a chest the hero cannot open without a key.
    kit::Game g(kit::Level(20, {"[" + Room("", "{\"kind\":\"Chest\"}") + "," + Room(kit::Enemy("EnemyMelee", 5)) + "]"},
                           "CollectChest"));
    EXPECT_TRUE(g.Move(0).accepted);
    EXPECT_EQ(g.hero()->Turn(), ETurn::Drag);  // no key: control comes back at once
    // Index 1 still means the second room, because the chest keeps room 0 from being taken out
    // when the hero leaves it.
    EXPECT_TRUE(g.Move(1).accepted);
    g.Run(1);
    EXPECT_EQ(g.visit()->slots.size(), 2u);
    EXPECT_EQ(g.map()->homeTower->slots.size(), 1u);
}

TEST(Tap, ImpossibleOnTheFirstTwoLevelsAndFlashesFromTheThird) {
    // A new game is built for each index, so no run inherits a moved hero. Indices 0 and 1 must
    // ignore the tap and index 2 must obey it.
    for (int level : {0, 1, 2}) {
        kit::Game g(
            kit::Level(20, {"[" + Room(kit::Enemy("EnemyMelee", 5)) + "," + Room(kit::Enemy("EnemyMelee", 3)) + "]"}),
            level);
        RoomTower* room = g.visit()->slots[1];
        g.level.TapRoom(room);
        g.Run(0.6);
        const bool moved = g.hero()->transform().parent() == &room->transform();
        EXPECT_EQ(moved, level >= 2) << "level index " << level;
    }
}

TEST(Rooms, ClosedLockMakesTheRoomEmptyOfTasksEvenWithALiveEnemy) {
    kit::Game g(kit::Level(20, {"[" + Room(kit::Enemy("EnemyMelee", 5), "{\"kind\":\"Lock\"}") + "," +
                                Room(kit::Enemy("EnemyMelee", 3)) + "]"}));
    RoomTower* locked = g.visit()->slots[0];
    // The enemy of power 5 is alive and weaker than the hero, yet the closed lock hides it from
    // this check, and the move into the room is refused as it is for an empty one.
    EXPECT_FALSE(locked->IsRoomHaveUnitNotInvalid());
    EXPECT_FALSE(g.Move(0).accepted);
}

TEST(Towers, NumberedUnitsCountAcrossRooms) {
    kit::Game g(kit::Level(
        20, {"[" + Room(kit::Enemy("EnemyMelee", 1) + "," + kit::Enemy("EnemyMelee", 1)) + "," +
             Room(kit::Enemy("EnemyMelee", 1)) + "," +
             Room(kit::Enemy("EnemyMelee", 1) + "," + kit::Enemy("EnemyMelee", 1) + "," + kit::Enemy("EnemyMelee", 1)) +
             "]"}));
    g.Run(0.6);  // the tower numbers its units 0.5 s after it starts
    std::vector<int> orders;
    for (RoomTower* r : g.visit()->slots)
        for (Unit* u : r->units) orders.push_back(u->canvas->sortingOrder);
    // The rooms hold 2 + 1 + 3 = 6 units. Numbering starts at 5 and runs on from room to room,
    // giving 5 and 6, then 7, then 8 to 10.
    EXPECT_EQ(orders, (std::vector<int>{5, 6, 7, 8, 9, 10}));
}

TEST(Towers, RemoveAllGoesFromTheLastRoomEveryPointFourSecondsAndCallsOnce) {
    kit::Game g(kit::Level(20, {"[" + Room(kit::Enemy("EnemyMelee", 5)) + "]"}));
    Tower* tower = g.visit();
    tower->AddSlot();
    tower->AddSlot();
    g.Run(0.6);
    ASSERT_EQ(tower->slots.size(), 3u);
    // These pointers serve for identity checks only. The third room may be gone after the removal,
    // so it is compared and never dereferenced.
    RoomTower* third = tower->slots[2];
    RoomTower* first = tower->slots[0];
    int calls = 0;
    double calledAt = -1;
    const double start = vd::Time::time();
    tower->RemoveAll([&] {
        ++calls;
        calledAt = vd::Time::time() - start;
    });
    // The last room leaves the list within the call itself, before any frame has run.
    EXPECT_EQ(tower->slots.size(), 2u);
    EXPECT_EQ(std::find(tower->slots.begin(), tower->slots.end(), third), tower->slots.end());
    // The second removal comes at 0.4 s, so at 0.45 s only the first room is left, which confirms
    // the order from last to first.
    g.Run(0.45);
    EXPECT_EQ(tower->slots.size(), 1u);
    EXPECT_EQ(tower->slots[0], first);
    g.Run(1);
    EXPECT_EQ(calls, 1);
    // Three rooms go at 0, 0.4 and 0.8 s, and the callback follows one more interval later, at 3 x
    // 0.4 = 1.2 s.
    EXPECT_NEAR(calledAt, 1.2, 0.05);

    int emptyCalls = 0;
    // No frame runs between this call and the check, so the callback has to come from inside
    // RemoveAll. A caller must be ready for that when the tower is empty.
    tower->RemoveAll([&] { ++emptyCalls; });
    EXPECT_EQ(emptyCalls, 1);  // an empty tower calls back at once
}

TEST(Towers, OneTowerWithoutCameraMoveEnablesTouchAtOnce) {
    kit::Game g(kit::Level(20, {"[" + Room(kit::Enemy("EnemyMelee", 5)) + "]"}));
    EXPECT_TRUE(g.gc()->IsTouchInputEnabled());
}

TEST(Towers, OpeningCameraMoveHoldsTouchUntilTwoSecondsAfterTheOverlay) {
    kit::Game g(
        kit::Level(20, {"[" + Room(kit::Enemy("EnemyMelee", 5)) + "]"}, "KillAll", "\"cameraMoveDuration\":1.5,"));
    // The load already waited for control: 0.5 s + 1 s + 1.5 s + 2 s after the towers started.
    EXPECT_TRUE(g.gc()->IsTouchInputEnabled());
    // Touch is back only once the opening move is over, so the camera must already stand at its
    // original height, with no offset left from the move.
    EXPECT_NEAR(vd::Camera::main()->transform().position().y, g.gc()->positionCameraOrigin.y, 1e-3);
}

}  // namespace
