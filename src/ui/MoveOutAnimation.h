// An interface element that slides away by `offset` in one direction when the
// level ends (Play) and comes back to where it was first recorded (Reset).
#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/Ease.h"
#include "platform/Math.h"

enum class DirectionMoveOut : int32_t { TOP = 0, RIGHT = 1, BOTTOM = 2, LEFT = 3 };

class MoveOutAnimation : public vd::Component {
public:
    DirectionMoveOut direction = DirectionMoveOut::TOP;
    vd::Ease ease = vd::Ease::InBack;
    float duration = 0.5f;
    float offset = 100;
    float delay = 0;
    vd::Vec2 positionOrigin{};

    void Play();
    void Reset();

protected:
    void OnDestroy() override;
};
