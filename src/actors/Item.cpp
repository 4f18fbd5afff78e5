/*
 * On destruction, takes the item out of the nearest parent room's list; without a room nothing
 * happens.
 */
#include "actors/Item.h"

#include <algorithm>

#include "level/RoomTower.h"
#include "platform/GameObject.h"

void Item::OnDestroy() {
    if (RoomTower* room = gameObject().GetComponentInParent<RoomTower>()) {
        auto& items = room->items;
        items.erase(std::remove(items.begin(), items.end(), this), items.end());
    }
}
