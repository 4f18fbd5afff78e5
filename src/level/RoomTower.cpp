#include "level/RoomTower.h"

#include <algorithm>

#include "actors/Item.h"
#include "actors/ItemLock.h"
#include "actors/Player.h"
#include "flow/GameController.h"
#include "level/LevelData.h"
#include "level/Unit.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"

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
    items = gameObject().GetComponentsInChildren<Item>();
}

bool RoomTower::IsClearEnemyInRoom() const {
    return std::none_of(units.begin(), units.end(), [](Unit* u) {
        return u->State() != EUnitState::Invalid && u->Type() == EUnitType::Enemy;
    });
}

bool RoomTower::IsContaintPrincess() const {
    return std::any_of(units.begin(), units.end(), [](Unit* u) {
        return u->State() != EUnitState::Invalid && u->Type() == EUnitType::Princess;
    });
}

bool RoomTower::IsContaintItem() const {
    return std::any_of(items.begin(), items.end(), [](Item* i) {
        return i->State() != EUnitState::Invalid && (i->Type() == EUnitType::Item || i->Type() == EUnitType::Gem);
    });
}

bool RoomTower::IsRoomHaveUnitNotInvalid() const {
    bool result = false;
    for (Unit* u : units)
        if (u->State() != EUnitState::Invalid && u->Type() != EUnitType::Hero) result = true;
    for (Item* i : items) {
        if (i->EquipType == ItemType::Lock && i->State() == EUnitState::Invalid) return false;
        if (i->State() != EUnitState::Invalid) result = true;
    }
    return result;
}

void RoomTower::UpdateStatusSelectRoom(bool flagActive, bool flagSelect) {
    if (!selectedObject) return;
    GameController* gc = GameController::Instance();
    Player* player = gc ? gc->GetPlayer() : nullptr;
    // A highlight is shown only while the hero waits for the player, but taken away in any turn:
    // the pointer may leave a room after the hero has started moving (a drag that began over
    // the hero's own room), and the highlight must not stay behind.
    if (flagActive && (!player || player->Turn() != ETurn::Drag)) return;
    selectedObject->gameObject().SetActive(flagActive);
    if (flagActive) selectedObject->sprite = flagSelect ? canSelectSprite : cantSelectSprite;
}

bool RoomTower::ContainsScreenPoint(vd::Vec2 screen) const {
    auto* rect = gameObject().GetComponent<vd::RectTransform>();
    vd::Camera* cam = vd::Camera::main();
    if (!rect || !cam) return false;
    const vd::Vec3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    const vd::Vec3 local = transform().InverseTransformPoint({world.x, world.y, transform().position().z});
    return rect->ContainsLocal(local.xy());
}

void RoomTower::OnPointerDown(const vd::PointerEventData&) {
    isMousePress = true;
    UpdateStatusSelectRoom(true, true);
}

void RoomTower::OnPointerEnter(const vd::PointerEventData&) {
    isMousePress = true;
    UpdateStatusSelectRoom(true, true);
}

void RoomTower::OnPointerExit(const vd::PointerEventData&) {
    isMousePress = false;
    UpdateStatusSelectRoom(false, true);
}

void RoomTower::OnPointerUp(const vd::PointerEventData&) {
    const int level = LevelData::CurrentLevel();
    if (level == 0 || level == 1) return;
    GameController* gc = GameController::Instance();
    Player* player = gc ? gc->GetPlayer() : nullptr;
    if (!player || player->Turn() != ETurn::Drag || !gc->IsTouchInputEnabled()) return;
    for (Item* i : items)
        if (dynamic_cast<ItemLock*>(i)) {
            if (i->State() == EUnitState::Invalid) return;
            break;
        }
    if (!isMousePress) return;
    if (std::find(units.begin(), units.end(), static_cast<Unit*>(player)) != units.end()) return;
    UpdateStatusSelectRoom(false, true);
    player->FlashToSlot(this);
}
