// Moves the hero with the finger that selected it: every frame the finger's
// screen movement (times the sensitivity) is added to the hero's screen
// position, and the validation callback runs after each move, so the room
// under the finger is highlighted as the hero is carried over it.
#pragma once

#include <functional>

#include "actors/KeptComponent.h"
#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/FingerSelection.h"

namespace vd {
class Canvas;
class RectTransform;
}  // namespace vd

class PlayerDragTranslate : public vd::Component {
public:
    std::function<void()> valiateAction;
    vd::FingerFilter Use;
    vd::Camera* camera = nullptr;  // the main camera when none
    float sensitivity = 1;
    float damping = -1;  // below 0: no smoothing, the hero follows at once
    float inertia = 0;

    bool DragTranslateFlag() const { return dragTranslateFlag_; }
    void SetDragTranslateFlag(bool v) { dragTranslateFlag_ = v; }

protected:
    void Awake() override;
    void Update() override;

private:
    void Translate(vd::Vec2 screenDelta);
    bool dragTranslateFlag_ = false;
    vd::Vec2 remaining_{};
    KeptComponent<vd::Canvas> canvas_;
    KeptComponent<vd::RectTransform> rect_;
};
