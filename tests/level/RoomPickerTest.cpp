// The room picker: which room is under the finger, whether the hero may go there,
// and the one highlight, played with the scripted pointer.
#include "LevelTestKit.h"

#include "level/RoomPicker.h"
#include "platform/Camera.h"
#include "platform/PointerInput.h"

namespace {

// Both arguments are pasted between JSON brackets as they are, so several entries must arrive
// already separated by commas, and an empty string gives an empty array.
std::string Room(const std::string& actors, const std::string& items = "") {
    return "{\"actors\":[" + actors + "],\"items\":[" + items + "]}";
}

// Rooms of the enemy tower: an enemy, an empty room, an enemy behind a closed lock.
// Played as the third level, where taps move the hero.
struct Picking : ::testing::Test {
    // The hero's power of 20 beats both enemies, so a refusal in these tests comes from the room's
    // state and not from a fight he would lose. The trailing 2 is the zero-based level index.
    kit::Game g{kit::Level(20, {"[" + Room(kit::Enemy("EnemyMelee", 5)) + "," + Room("") + "," +
                                Room(kit::Enemy("EnemyMelee", 3), "{\"kind\":\"Lock\"}") + "]"}),
                2};
    RoomPicker& picker() { return g.map()->Picker(); }
    // A wrong index throws here instead of reading past the end of the slots.
    RoomTower* room(int i) { return g.visit()->slots.at(i); }
    static vd::Vec2 Screen(vd::Vec3 world) { return vd::Camera::main()->WorldToScreenPoint(world).xy(); }
    // A point of the room away from its actors (where a finger presses the room itself).
    static vd::Vec3 Free(RoomTower* r) { return r->transform().position() + vd::Vec3(1.2f, 0.8f, 0); }
    // Counts lit rooms in both towers, so a light left behind in a room the picker no longer
    // tracks is caught even when Lit() is already null.
    int LitRooms() {
        int lit = 0;
        for (RoomTower* r : g.visit()->slots) lit += r->Highlighted();
        for (RoomTower* r : g.map()->homeTower->slots) lit += r->Highlighted();
        return lit;
    }
};

TEST_F(Picking, TheRoomUnderAPointAndWhetherTheHeroMayBeDroppedThere) {
    struct Case {
        int room;
        bool enters;
    } cases[] = {{0, true}, {1, false}, {2, false}};  // enemy; empty; closed lock
    // RoomAt answers from position alone, so it names all three rooms; DropTarget also asks
    // whether the hero may enter, so rooms 1 and 2 give null at the very same points.
    for (const Case& c : cases) {
        const vd::Vec2 at = Screen(room(c.room)->transform().position());
        EXPECT_EQ(picker().RoomAt(at), room(c.room)) << "room " << c.room;
        EXPECT_EQ(picker().DropTarget(at), c.enters ? room(c.room) : nullptr) << "room " << c.room;
    }
    EXPECT_EQ(picker().RoomAt(Screen({0, 10, 0})), nullptr);  // the sky between the towers
    const vd::Vec2 home = Screen(g.map()->homeTower->slots[0]->transform().position());
    EXPECT_EQ(picker().RoomAt(home), nullptr) << "only the current enemy tower's rooms are picked";
}

TEST_F(Picking, TheLightFollowsTheDraggedHeroAndGoesOutAtTheDrop) {
    auto& pointer = g.level.pointer();
    // The press lands on the hero himself, which starts a drag; the tap test below presses the
    // free part of a room instead.
    pointer.PressWorld(g.hero()->transform().position());
    pointer.MoveToWorld(room(0)->transform().position(), 12);
    EXPECT_EQ(picker().Lit(), room(0));
    EXPECT_EQ(room(0)->selectedObject->sprite, room(0)->canSelectSprite);
    pointer.MoveToWorld(room(1)->transform().position(), 6);
    EXPECT_EQ(picker().Lit(), room(1)) << "the light moves with the finger";
    EXPECT_EQ(room(1)->selectedObject->sprite, room(1)->cantSelectSprite) << "an empty room is lit as refused";
    // Room 0 must have gone dark when room 1 lit up, so the count stays at one however many rooms
    // the drag crosses.
    EXPECT_EQ(LitRooms(), 1);
    pointer.MoveToWorld({0, 10, 0}, 6);
    EXPECT_EQ(picker().Lit(), nullptr);
    EXPECT_EQ(LitRooms(), 0);
    // The drag returns to a room that accepts the hero, so the release below is a real drop and
    // not one that sends him home.
    pointer.MoveToWorld(room(0)->transform().position(), 6);
    EXPECT_EQ(picker().Lit(), room(0));
    pointer.Release();
    EXPECT_EQ(LitRooms(), 0) << "the drop puts the light out";
    EXPECT_EQ(g.hero()->ParentRoom(), room(0));
}

TEST_F(Picking, APressedRoomIsLitForTheTapAndALockedRoomRefusesIt) {
    auto& pointer = g.level.pointer();
    // The press avoids the actors so that the room receives it. A locked room still lights up, but
    // with the refusing sprite.
    pointer.PressWorld(Free(room(2)));
    EXPECT_EQ(picker().Lit(), room(2));
    EXPECT_EQ(room(2)->selectedObject->sprite, room(2)->cantSelectSprite);
    EXPECT_FALSE(picker().CanTap(*room(2)));
    pointer.Release();
    EXPECT_EQ(LitRooms(), 0);
    // The same 0.6 s is enough for the accepted tap below to bring the hero in, so his absence
    // here means a refusal and not a flash still under way.
    g.Run(0.6);
    EXPECT_NE(g.hero()->ParentRoom(), room(2)) << "a closed lock refuses the tap";

    pointer.PressWorld(Free(room(0)));
    EXPECT_EQ(room(0)->selectedObject->sprite, room(0)->canSelectSprite);
    pointer.Release();
    EXPECT_EQ(LitRooms(), 0);
    g.Run(0.6);
    EXPECT_EQ(g.hero()->transform().parent(), &room(0)->transform()) << "the accepted tap flashes the hero in";
}

TEST_F(Picking, NoTapWhileTouchIsHeldOrIntoTheHerosOwnRoom) {
    RoomTower* own = g.map()->homeTower->slots[0];
    // Room 0 is asked three times with only the touch switch changing in between, so the switch
    // alone explains the differing answers. The hero's own room is refused even while touch is
    // enabled.
    EXPECT_TRUE(picker().CanTap(*room(0)));
    EXPECT_FALSE(picker().CanTap(*own));
    g.gc()->SetEnableTouchInput(false);
    EXPECT_FALSE(picker().CanTap(*room(0)));
    g.gc()->SetEnableTouchInput(true);
    EXPECT_TRUE(picker().CanTap(*room(0)));
}

}  // namespace
