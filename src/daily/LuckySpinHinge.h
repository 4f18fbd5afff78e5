// The wheel's pointer: it clicks (the LuckySpinHit sound) and flicks each
// time a segment border of its wheel passes under it.
#pragma once

#include "daily/PrizeWheel.h"
#include "platform/Component.h"

class LuckySpinHinge : public vd::Component {
public:
    PrizeWheel* wheel = nullptr;
    int hits = 0;  // clicks since it was made

    void OnHit();

protected:
    void Start() override;
};
