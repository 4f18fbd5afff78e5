// Finger selection: an object the finger has selected (the hero while it is
// held) and the filter the drag components use to pick the fingers that may
// move it. Selection is explicit: game code selects the object for the finger
// on press and deselects it on release.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/PointerInput.h"

namespace vd {

class SelectableByFinger : public Component {
public:
    void SelectFor(const Finger& finger);
    void Deselect();
    bool IsSelected() const { return selected_; }
    int SelectingFinger() const { return finger_; }

private:
    bool selected_ = false;
    int finger_ = -1;
};

// Which fingers a drag component listens to.
struct FingerFilter {
    bool ignoreStartedOverGui = true;
    SelectableByFinger* requiredSelectable = nullptr;  // only fingers that selected it
    // The fingers of the current input that pass the filter (at most the one pointer).
    std::vector<Finger> GetFingers() const;
};

}  // namespace vd
