#include "platform/Graphics.h"

#include <algorithm>

#include "platform/GameObject.h"

namespace vd {

Vec2 RectTransform::anchoredPosition() const { return transform().localPosition().xy(); }
void RectTransform::SetAnchoredPosition(Vec2 p) {
    const Vec3 l = transform().localPosition();
    transform().SetLocalPosition({p.x, p.y, l.z});
}
Vec2 RectTransform::anchorMin() const { return transform().anchorMin(); }
Vec2 RectTransform::anchorMax() const { return transform().anchorMax(); }
void RectTransform::SetAnchors(Vec2 min, Vec2 max) { transform().SetAnchors(min, max); }
Vec2 RectTransform::size() const {
    if (!cover) return sizeDelta + transform().Growth();
    const Transform* parent = transform().parent();
    const Vec2 g = parent ? parent->Growth() : Vec2{};
    if (sizeDelta.x <= 0 || sizeDelta.y <= 0) return sizeDelta;
    const float k = std::max((sizeDelta.x + g.x) / sizeDelta.x, (sizeDelta.y + g.y) / sizeDelta.y);
    return sizeDelta * std::max(k, 0.0f);
}
bool RectTransform::ContainsLocal(Vec2 local) const {
    const Vec2 s = size();
    const float left = -pivot.x * s.x, bottom = -pivot.y * s.y;
    return local.x >= left && local.x <= left + s.x && local.y >= bottom && local.y <= bottom + s.y;
}

}  // namespace vd
