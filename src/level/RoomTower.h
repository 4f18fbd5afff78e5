// One room of a tower: its floor, where an arriving actor is placed, the
// highlight shown while the hero is dragged over it, and the actors and items
// it holds. The room tests tell the hero whether a room still has something to
// do; a press and release on the room flashes the hero into it (tap-to-move).
#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Graphics.h"
#include "platform/Physics2D.h"
#include "platform/PointerInput.h"

class Unit;
class Item;

class RoomTower : public vd::Component,
                  public vd::IPointerDownHandler,
                  public vd::IPointerUpHandler,
                  public vd::IPointerEnterHandler,
                  public vd::IPointerExitHandler {
public:
    vd::Collider2D* floor = nullptr;
    vd::Transform* spawnPoint = nullptr;
    vd::Image* selectedObject = nullptr;
    std::string canSelectSprite = "RoomSelectOk";
    std::string cantSelectSprite = "RoomSelectNo";
    std::vector<Unit*> units;
    std::vector<Item*> items;
    bool isMousePress = false;

    // Collects the active units and items under the room, in hierarchy order.
    void UpdateUnitCollection();
    bool IsClearEnemyInRoom() const;
    bool IsContaintPrincess() const;
    bool IsContaintItem() const;
    // Something live besides the hero, and no closed lock (the first lock item visited decides).
    bool IsRoomHaveUnitNotInvalid() const;
    // Shows or hides the highlight (valid or invalid look); only while the hero may be dragged.
    void UpdateStatusSelectRoom(bool flagActive, bool flagSelect);
    // Whether a screen point lies inside the room's rectangle (through the main camera).
    bool ContainsScreenPoint(vd::Vec2 screen) const;

    void OnPointerDown(const vd::PointerEventData& e) override;
    void OnPointerUp(const vd::PointerEventData& e) override;
    void OnPointerEnter(const vd::PointerEventData& e) override;
    void OnPointerExit(const vd::PointerEventData& e) override;

protected:
    void Awake() override;
    void Start() override;
};
