// A tower: a vertical stack of rooms (slots, top first, the bottom room on the
// tower's base). The hero's tower (HomeTower) grows a room for every room
// cleared in an enemy tower (VisitTower); rooms leave with a shrinking tween
// while the stack closes the gap. A visit tower numbers its units' drawing
// layers and runs the level's opening camera moves when it starts. Towers
// take the season's look and the room template from the level's context; the
// level hands itself to its towers when it is installed.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "level/LevelContext.h"
#include "platform/Component.h"
#include "platform/Graphics.h"

class LevelMap;
class RoomTower;
class Unit;

class Tower : public vd::Component {
public:
    LevelMap* level = nullptr;  // the level the tower stands in, once installed
    std::vector<RoomTower*> slots;
    vd::GameObject* smoke = nullptr;      // effect played when a room is added
    vd::GameObject* explosion = nullptr;  // effect played per room when the tower collapses
    vd::Image* homeTower = nullptr;
    vd::Image* homeTowerFlag = nullptr;
    vd::Image* tower = nullptr;
    vd::GameObject* flag = nullptr;
    vd::Image* roof = nullptr;      // the roof over the top room, in the wall's look
    vd::Image* homeRoof = nullptr;  // the roof of the home look, shown with it
    // Seasonal looks (their art and insets are the tower look catalogue's).
    vd::Image* HomeTowerJapan = nullptr;
    vd::Image* HomeTowerSea = nullptr;
    vd::Image* HomeTowerHalloween = nullptr;
    std::vector<vd::GameObject*> lookFlags;  // one flag per catalogue look, hidden until its look is worn
    std::vector<vd::Image*> HomeTowerJapanFlags;
    // The room stack's insets, set by the seasonal looks.
    float paddingLeft = 0, paddingTop = 0;

    void NumberedUnits();
    void RefreshRoom();
    bool IsClearTower() const;
    RoomTower* RoomContaining(const Unit* unit) const;
    // Takes the room out of the stack at once and shrinks it away over `duration`; then destroys it and runs `action`.
    void RemoveSlot(RoomTower* room, std::function<void()> action, float duration);
    // Adds a new room (the level's room template) at the bottom of the stack.
    void AddSlot();
    // Removes the rooms one by one from the last, 0.4 s each; then runs `action` once.
    void RemoveAll(std::function<void()> action);
    void ChangeToHomeTower();
    virtual void ChangeToJapanTower();
    virtual void ChangeToSeaTower();
    virtual void ChangeToHalloween();
    // Dresses the tower in the season's look (the plain look leaves it as it is).
    void ChangeToSeason(TowerSeason season);
    // Places the rooms of `slots` on top of each other from the tower's base, and fits
    // the wall, the roof and the flag to the stack's height.
    void Relayout();
    // The world height of the top of the roof once its rooms are stacked (the whole stack of
    // rooms under the tower, laid out yet or not).
    float RoofTop() const;
    virtual bool IsVisitTower() const { return false; }
    // The tower shows the hero's home look (from the start, or since it was cleared).
    bool WearsHomeLook() const;
    // Rooms removed but still shrinking.
    int ShrinkingRooms() const { return shrinking_; }

protected:
    void Awake() override;
    void Start() override;

private:
    // The height of a room in the tower's units.
    static float RoomHeight(const RoomTower& room);
    float Width() const;
    static constexpr float kBase = 3.0f;                   // the wall reaches this far below the ground
    static constexpr float kTopRim = 0.15f;                // and this far over the top room
    static constexpr float kRoofAspect = 220.0f / 340.0f;  // the roof art's height over its width

    int shrinking_ = 0;
};

class HomeTower : public Tower {};

class VisitTower : public Tower {
public:
    bool IsVisitTower() const override { return true; }
};
