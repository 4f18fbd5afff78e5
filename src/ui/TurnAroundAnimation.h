// A fast spinner: one full turn every 0.1 s, for as long as the element lives
// (the busy mark of a window that waits for an answer).
#pragma once

#include "platform/Component.h"
#include "platform/Tween.h"

class TurnAroundAnimation : public vd::Component {
public:
    static constexpr float kTurnSeconds = 0.1f;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    vd::TweenPtr sequence_;
};
