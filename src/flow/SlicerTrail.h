// The slicing cursor's streak: while the hero is held, the cursor shows a glint
// at the finger and a short tail of fading, shrinking marks along the way the
// finger came, one mark per frame back. Switched on again, the tail starts
// afresh at the finger rather than from where the last drag ended.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace vd {
class SpriteRenderer;
}

class SlicerTrail : public vd::Component {
public:
    static constexpr int kLength = 8;
    static constexpr int kSortingOrder = 130;  // above the towers, the actors and the carried hero (120)

    // The tail's marks, nearest the finger first.
    const std::vector<vd::SpriteRenderer*>& Marks() const { return marks_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    void Place();
    std::vector<vd::SpriteRenderer*> marks_;
    std::vector<vd::Vec3> history_;  // the cursor's last positions, newest first
};
