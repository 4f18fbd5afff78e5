/*
 * Records which finger holds an object and, through the filter, hands out the current pointer only
 * when that finger may move the object.
 */
#include "platform/FingerSelection.h"

namespace vd {

void SelectableByFinger::SelectFor(const Finger& finger) {
    selected_ = true;
    finger_ = finger.index;
}

void SelectableByFinger::Deselect() {
    selected_ = false;
    finger_ = -1;
}

std::vector<Finger> FingerFilter::GetFingers() const {
    std::vector<Finger> out;
    PointerInput* input = PointerInput::Current();
    if (!input || !input->fingersEnabled) return out;
    const Finger& f = input->finger();
    if (!f.set) return out;
    if (ignoreStartedOverGui && f.startedOverGui) return out;
    // Being selected is not enough: the selecting finger's index must match too.
    if (requiredSelectable && (!requiredSelectable->IsSelected() || requiredSelectable->SelectingFinger() != f.index))
        return out;
    out.push_back(f);
    return out;
}

}  // namespace vd
