// A delayed drift: `Delay` seconds after the element starts, it moves by
// `Offset` from wherever it then is, over `Duration`, at an even pace, once.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

class MoveTo : public vd::Component {
public:
    vd::Vec3 Offset{};
    float Duration = 0;
    float Delay = 0;

protected:
    void Start() override;
    void OnDestroy() override;
};
