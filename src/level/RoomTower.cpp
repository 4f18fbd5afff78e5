/*
 * Keeps lists of the units and items under a room, answers questions about them, shows the
 * highlight and reports pointer events to the level. The lists are snapshots taken at Start and by
 * UpdateUnitCollection, while states are read afresh on each question. A death or a collected item
 * therefore shows at once, but a unit that enters or leaves the room is noticed only after another
 * collection.
 */
#include "level/RoomTower.h"

#include <algorithm>

#include "level/IUnit.h"
#include "level/LevelMap.h"
#include "level/Unit.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"

// Fields that are already set are kept; the rest are looked up among the children by name and stay
// null when the child is missing.
void RoomTower::Awake() {
    vd::Transform& t = transform();
    if (!floor)
        if (vd::Transform* f = t.Find("Floor")) floor = f->gameObject().GetComponent<vd::Collider2D>();
    if (!spawnPoint) spawnPoint = t.Find("SpawnPoint");
    if (!selectedObject)
        if (vd::Transform* s = t.Find("Selected")) selectedObject = s->gameObject().GetComponent<vd::Image>();
}

void RoomTower::Start() { UpdateUnitCollection(); }

void RoomTower::UpdateUnitCollection() {
    units = gameObject().GetComponentsInChildren<Unit>();
    items = gameObject().GetComponentsInChildren<IRoomItem>();
}

// A room without units counts as clear, because none_of is true for an empty list.
bool RoomTower::IsClearEnemyInRoom() const {
    return std::none_of(units.begin(), units.end(),
                        [](Unit* u) { return u->State() != EUnitState::Invalid && u->Type() == EUnitType::Enemy; });
}

bool RoomTower::IsContaintPrincess() const {
    return std::any_of(units.begin(), units.end(),
                       [](Unit* u) { return u->State() != EUnitState::Invalid && u->Type() == EUnitType::Princess; });
}

bool RoomTower::IsContaintItem() const {
    return std::any_of(items.begin(), items.end(), [](IRoomItem* i) {
        return i->State() != EUnitState::Invalid && (i->Type() == EUnitType::Item || i->Type() == EUnitType::Gem);
    });
}

bool RoomTower::IsRoomHaveUnitNotInvalid() const {
    bool result = false;
    for (Unit* u : units)
        if (u->State() != EUnitState::Invalid && u->Type() != EUnitType::Hero) result = true;
    for (IRoomItem* i : items) {
        // For a lock item, Invalid means closed, and it overrules what was found before: a live
        // enemy sets result to true, yet a closed lock still returns false.
        if (i->IsLock() && i->State() == EUnitState::Invalid) return false;
        if (i->State() != EUnitState::Invalid) result = true;
    }
    return result;
}

// The search ends at the first lock item, open or closed; a room without a lock is not locked.
bool RoomTower::IsLocked() const {
    for (IRoomItem* i : items)
        if (i->IsLock()) return i->State() == EUnitState::Invalid;
    return false;
}

bool RoomTower::Holds(const Unit* unit) const {
    return unit && std::find(units.begin(), units.end(), unit) != units.end();
}

void RoomTower::ShowHighlight(bool on, bool ok) {
    if (!selectedObject) return;
    selectedObject->gameObject().SetActive(on);
    if (on) selectedObject->sprite = ok ? canSelectSprite : cantSelectSprite;
}

bool RoomTower::Highlighted() const { return selectedObject && selectedObject->gameObject().activeSelf(); }

bool RoomTower::ContainsScreenPoint(vd::Vec2 screen) const {
    auto* rect = gameObject().GetComponent<vd::RectTransform>();
    vd::Camera* cam = vd::Camera::main();
    if (!rect || !cam) return false;
    const vd::Vec3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    // The point takes the room's own z before the conversion, so it lies in the room's plane and
    // only x and y decide the hit.
    const vd::Vec3 local = transform().InverseTransformPoint({world.x, world.y, transform().position().z});
    return rect->ContainsLocal(local.xy());
}

void RoomTower::Raise(RoomTouch touch) {
    // A room with no LevelMap above it drops the touch silently.
    if (LevelMap* map = LevelMap::Of(*this)) map->Context().roomTouched.Raise(*this, touch);
}

void RoomTower::OnPointerDown(const vd::PointerEventData&) {
    isMousePress = true;
    Raise(RoomTouch::Pressed);
}

// Entering sets the flag without a press, so a finger that presses, slides out and comes back
// before the release still makes a tap.
void RoomTower::OnPointerEnter(const vd::PointerEventData&) { isMousePress = true; }

void RoomTower::OnPointerExit(const vd::PointerEventData&) {
    isMousePress = false;
    Raise(RoomTouch::Left);
}

// The release comes to the room that took the press; it is a tap when the pointer is still over it.
void RoomTower::OnPointerUp(const vd::PointerEventData&) {
    if (isMousePress) Raise(RoomTouch::Tapped);
}
