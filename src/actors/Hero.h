// A figure the player can pick up and drop into a room of the enemy tower
// (used outside the hero's own turn logic, for example on display figures):
// pressed, it follows the finger at the offset where it was taken; released
// over a room it moves into that room's spawn point, anywhere else it goes
// back to where it was.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/PointerInput.h"

class Hero : public vd::Component, public vd::IPointerDownHandler, public vd::IPointerUpHandler {
public:
    vd::Vec3 originPosition{};
    vd::Vec3 offset{};

    void OnPointerDown(const vd::PointerEventData& e) override;
    void OnPointerUp(const vd::PointerEventData& e) override;
    bool Dragging() const { return dragging_; }

protected:
    void Update() override;

private:
    static vd::Vec3 PointerWorld(vd::Vec2 screen);
    bool dragging_ = false;
};
