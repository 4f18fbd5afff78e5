// A one-shot switch for a puff of interface smoke: 0.1 s after the element
// starts it hides its child that renders the particles ("UIParticleRenderer"),
// so the puff shows for a moment when a screen opens and never lingers.
#pragma once

#include "platform/Component.h"

class SmokeOffUIP : public vd::Component {
public:
    static constexpr const char* kRendererName = "UIParticleRenderer";
    static constexpr float kDelay = 0.1f;

protected:
    void Start() override;
};
