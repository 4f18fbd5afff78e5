// Keeps a world backdrop filling the camera's view on any screen shape. The
// backdrop is drawn to fill the view of a reference-shaped (portrait 9:16)
// screen; on a wider screen the camera shows more world across, so the
// backdrop (the object this sits on, a child of the camera) is scaled up by
// as much, its proportions kept. On a narrower screen it stays as it is: the
// camera's own rule for tall screens shows more world upwards, which the
// backdrop was drawn tall enough for.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace vd {

class ViewCover : public Component {
public:
    // The scale that makes a backdrop drawn for the reference shape fill a screen of this size.
    static float ScaleFor(Vec2 screen);

protected:
    void Start() override { Apply(); }
    void LateUpdate() override { Apply(); }

private:
    void Apply();
};

}  // namespace vd
