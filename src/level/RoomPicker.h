// The one place that decides which room of the level is under the finger,
// whether the hero may be sent into it, and which room is lit. While the hero
// is dragged, the room of the current enemy tower under the finger is lit in
// the valid look when the hero may be dropped into it and in the refused look
// when not, and the light moves with the finger; a room pressed while the hero
// waits is lit the same way for a tap. The rooms tell the picker when they are
// pressed, left or tapped; an accepted tap is raised for the hero.
#pragma once

#include "level/LevelContext.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Signal.h"

class LevelMap;
class RoomTower;

class RoomPicker {
public:
    explicit RoomPicker(LevelMap& level);
    RoomPicker(const RoomPicker&) = delete;
    RoomPicker& operator=(const RoomPicker&) = delete;

    // The room of the current enemy tower under the screen point, or nullptr.
    RoomTower* RoomAt(vd::Vec2 screen) const;
    // The room the hero is dropped into at the screen point: the room under it, when it may be entered.
    RoomTower* DropTarget(vd::Vec2 screen) const;
    // The hero may be dropped into a room with something live besides the hero and no closed lock.
    static bool CanEnter(const RoomTower& room);
    // A tap sends the hero into a room (from the third level on) while the hero waits and the
    // player may touch, unless the room is closed by a lock or holds the hero already.
    bool CanTap(const RoomTower& room) const;

    // While the hero is dragged: lights the room under the screen point (see the top).
    void Follow(vd::Vec2 screen);
    // Puts the light out.
    void Clear();
    RoomTower* Lit() const { return lit_; }

    // A tap the picker accepted; the hero goes to the room.
    vd::Signal<RoomTower&> tapped;

private:
    void OnRoomTouched(RoomTower& room, RoomTouch touch);
    bool HeroWaits() const;
    void Light(RoomTower* room, bool ok);

    LevelMap& level_;
    vd::Ref<RoomTower> lit_;
    bool litOk_ = false;
    vd::Connection touches_;
};
