// One room of a tower: its floor, where an arriving actor is placed, the
// highlight the room picker lights on it, and the actors and items it holds.
// The room tests tell the hero whether a room still has something to do. The
// room follows the pointer over its own rectangle and tells the level when it
// is pressed, left or tapped (pressed and released over it); the level's
// RoomPicker decides what that means.
#pragma once

#include <string>
#include <vector>

#include "level/LevelContext.h"
#include "platform/Component.h"
#include "platform/Graphics.h"
#include "platform/Physics2D.h"
#include "platform/PointerInput.h"

class Unit;
class IRoomItem;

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
    std::vector<IRoomItem*> items;
    bool isMousePress = false;  // the pointer is over the room (since a press or an entry)

    // Collects the active units and items under the room, in hierarchy order.
    void UpdateUnitCollection();
    bool IsClearEnemyInRoom() const;
    bool IsContaintPrincess() const;
    bool IsContaintItem() const;
    // Something live besides the hero, and no closed lock (the first lock item visited decides).
    bool IsRoomHaveUnitNotInvalid() const;
    // Whether the first lock among the room's items is closed.
    bool IsLocked() const;
    bool Holds(const Unit* unit) const;
    // Shows the highlight in its valid (`ok`) or refused look, or hides it. The room picker decides.
    void ShowHighlight(bool on, bool ok);
    bool Highlighted() const;
    // Whether a screen point lies inside the room's rectangle (through the main camera).
    bool ContainsScreenPoint(vd::Vec2 screen) const;

    void OnPointerDown(const vd::PointerEventData& e) override;
    void OnPointerUp(const vd::PointerEventData& e) override;
    void OnPointerEnter(const vd::PointerEventData& e) override;
    void OnPointerExit(const vd::PointerEventData& e) override;

protected:
    void Awake() override;
    void Start() override;

private:
    // Tells the level (its room picker listens).
    void Raise(RoomTouch touch);
};
