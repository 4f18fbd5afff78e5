// The game's button: it shrinks a little under the finger, and clicks (with
// the click sound) when the finger is lifted while still over it. Sliding off
// before lifting cancels the click. canClick switches it off entirely, for
// instance while the rewarded video behind it is loading.
#pragma once

#include <functional>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/PointerInput.h"

class ButtonCustom : public vd::Component,
                     public vd::IPointerDownHandler,
                     public vd::IPointerUpHandler,
                     public vd::IPointerEnterHandler,
                     public vd::IPointerExitHandler {
public:
    std::function<void()> onClick;
    bool canClick = true;
    bool isMoveEnter = false;
    vd::Vec3 oldScale{1, 1, 1};

    void OnPointerDown(const vd::PointerEventData& e) override;
    void OnPointerUp(const vd::PointerEventData& e) override;
    void OnPointerEnter(const vd::PointerEventData& e) override;
    void OnPointerExit(const vd::PointerEventData& e) override;

protected:
    void Start() override;
};
