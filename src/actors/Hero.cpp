/*
 * Drags a figure with the pointer and settles it on release. Pressing records the place to return
 * to and the grip offset, Update follows the pointer while the drag lasts, and release either
 * replaces that return place with a room's or leaves it, then moves the figure there.
 */
#include "actors/Hero.h"

#include "common/Util.h"
#include "level/RoomTower.h"
#include "level/Tower.h"
#include "platform/Camera.h"
#include "platform/GameHost.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"

vd::Vec3 Hero::PointerWorld(vd::Vec2 screen) {
    vd::Camera* cam = vd::Camera::main();
    return cam ? cam->ScreenToWorldPoint({screen.x, screen.y, 0}) : vd::Vec3(screen.x, screen.y, 0);
}

void Hero::OnPointerDown(const vd::PointerEventData& e) {
    originPosition = transform().position();
    // Keeps the figure from jumping to the finger: grabbed at x 3 while standing at x 2, the
    // offset is -1, and a pointer at 7 puts it at 6.
    offset = transform().position() - PointerWorld(e.position);
    dragging_ = true;
}

void Hero::Update() {
    if (!dragging_) return;
    vd::PointerInput* input = vd::PointerInput::Current();
    if (!input) return;
    vd::Vec3 p = PointerWorld(input->position()) + offset;
    p.z = 0;
    transform().SetPosition(p);
}

void Hero::OnPointerUp(const vd::PointerEventData& e) {
    dragging_ = false;
    // The figure drops into a room of the first visit tower in the scene.
    if (VisitTower* vt = vd::FindObjectOfType<VisitTower>()) {
        for (RoomTower* room : vt->slots) {
            auto* rect = room->gameObject().GetComponent<vd::RectTransform>();
            if (!rect || !Util::Contains(*rect, {e.position.x, e.position.y, 0}, vd::Camera::main())) continue;
            transform().SetParent(&room->transform(), false);
            // Overwriting the return place lets the last line serve both a drop in a room and a
            // miss.
            originPosition = room->spawnPoint ? room->spawnPoint->position() : room->transform().position();
            break;
        }
    }
    transform().SetPosition({originPosition.x, originPosition.y, 0});
}
