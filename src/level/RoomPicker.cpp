/*
 * Turns screen points and room touches into one lit room and a stream of accepted taps. A drag
 * comes in through Follow, which judges the room under the point with CanEnter; presses and taps
 * arrive over the context's roomTouched signal and are judged by CanTap. Both paths light rooms
 * through Light, so they share lit_ and litOk_ and at most one room is lit by the picker.
 */
#include "level/RoomPicker.h"

#include "data/Data.h"
#include "level/LevelData.h"
#include "level/LevelMap.h"
#include "level/RoomTower.h"
#include "level/Tower.h"
#include "level/Unit.h"

// LevelMap declares its context before its picker, so the signal already exists when this
// constructor connects to it.
RoomPicker::RoomPicker(LevelMap& level) : level_(level) {
    touches_ =
        level_.Context().roomTouched.Connect([this](RoomTower& room, RoomTouch touch) { OnRoomTouched(room, touch); });
}

RoomTower* RoomPicker::RoomAt(vd::Vec2 screen) const {
    VisitTower* tower = level_.visitTower();
    if (!tower) return nullptr;
    for (RoomTower* room : tower->slots)
        if (room->ContainsScreenPoint(screen)) return room;
    return nullptr;
}

RoomTower* RoomPicker::DropTarget(vd::Vec2 screen) const {
    RoomTower* room = RoomAt(screen);
    return room && CanEnter(*room) ? room : nullptr;
}

bool RoomPicker::CanEnter(const RoomTower& room) { return room.IsRoomHaveUnitNotInvalid(); }

bool RoomPicker::HeroWaits() const {
    const Unit* hero = level_.Context().hero;
    return hero && hero->AwaitsPlayer();
}

bool RoomPicker::CanTap(const RoomTower& room) const {
    // The first two levels teach the drag: a tap does not move the hero there.
    const int level = Data::Get(keys::CurrentLevel);
    if (level == 0 || level == 1) return false;
    if (!HeroWaits() || !level_.Context().touchEnabled) return false;
    // Only the lock and the hero's presence count here, so a room with nothing live in it can
    // still be tapped, while CanEnter refuses it for a drop.
    return !room.IsLocked() && !room.Holds(level_.Context().hero);
}

void RoomPicker::Follow(vd::Vec2 screen) {
    RoomTower* room = RoomAt(screen);
    Light(room, room && CanEnter(*room));
}

void RoomPicker::Clear() { Light(nullptr, false); }

void RoomPicker::Light(RoomTower* room, bool ok) {
    RoomTower* now = lit_;
    // Repeated calls for the same room and look change nothing; with no room, the look is
    // irrelevant.
    if (now == room && (!room || litOk_ == ok)) return;
    if (now) now->ShowHighlight(false, false);
    lit_ = room;
    litOk_ = ok;
    if (room) room->ShowHighlight(true, ok);
}

void RoomPicker::OnRoomTouched(RoomTower& room, RoomTouch touch) {
    switch (touch) {
        case RoomTouch::Pressed:
            if (HeroWaits()) Light(&room, CanTap(room));
            break;
        case RoomTouch::Left:
            if (lit_.Is(&room)) Clear();
            break;
        case RoomTouch::Tapped:
            // The light goes out before the tap is raised, so listeners find this room no longer
            // lit.
            if (lit_.Is(&room)) Clear();
            if (CanTap(room)) tapped.Raise(room);
            break;
    }
}
