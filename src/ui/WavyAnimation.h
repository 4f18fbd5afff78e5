// A gentle bob: the element moves up by `offset` and back over `duration` each way, forever.
#pragma once

#include "platform/Component.h"

class WavyAnimation : public vd::Component {
public:
    float offset = 5;
    float duration = 0.5f;
    float originY = 0;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void MoveUp();
    void MoveDown();
};
