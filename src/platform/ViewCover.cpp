#include "platform/ViewCover.h"

#include <algorithm>

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"

namespace vd {

float ViewCover::ScaleFor(Vec2 screen) {
    if (screen.x <= 0 || screen.y <= 0) return 1;
    const float reference = Canvas::referenceResolution.x / Canvas::referenceResolution.y;
    return std::max(1.0f, screen.x / screen.y / reference);
}

void ViewCover::Apply() {
    const float k = ScaleFor(Camera::ScreenSize());
    Transform& t = transform();
    if (t.localScale().x != k || t.localScale().y != k) t.SetLocalScale({k, k, 1});
}

}  // namespace vd
