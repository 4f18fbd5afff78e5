/*
 * Places a UI rectangle by its object's local position, keeping z, with the pivot as origin.
 */
#include "platform/Graphics.h"

#include "platform/GameObject.h"

namespace vd {

Vec2 RectTransform::anchoredPosition() const { return transform().localPosition().xy(); }
void RectTransform::SetAnchoredPosition(Vec2 p) {
    const Vec3 l = transform().localPosition();
    transform().SetLocalPosition({p.x, p.y, l.z});
}
bool RectTransform::ContainsLocal(Vec2 local) const {
    // Width 100 and pivot 0.5 give edges -50 and 50, both inside.
    const float left = -pivot.x * sizeDelta.x, bottom = -pivot.y * sizeDelta.y;
    return local.x >= left && local.x <= left + sizeDelta.x && local.y >= bottom && local.y <= bottom + sizeDelta.y;
}

}  // namespace vd
