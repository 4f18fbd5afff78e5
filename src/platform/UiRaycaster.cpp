#include "platform/UiRaycaster.h"

#include <cmath>
#include <vector>

#include "platform/Canvas.h"
#include "platform/GameHost.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"

namespace vd {
namespace {

// A 2D affine map: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Map {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Map Then(const Map& local) const {  // this * local
        return {a * local.a + c * local.b, b * local.a + d * local.b,        a * local.c + c * local.d,
                b * local.c + d * local.d, a * local.tx + c * local.ty + tx, b * local.tx + d * local.ty + ty};
    }
    bool Invert(Vec2 p, Vec2* out) const {
        const float det = a * d - b * c;
        if (std::fabs(det) < 1e-9f) return false;
        const float x = p.x - tx, y = p.y - ty;
        *out = {(d * x - c * y) / det, (-b * x + a * y) / det};
        return true;
    }
};

Map LocalOf(const Transform& t) {
    const float r = t.localRotationZ() * 3.14159265f / 180.0f;
    const Vec3 s = t.localScale();
    const Vec3 p = t.localPosition();
    const float cs = std::cos(r), sn = std::sin(r);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, p.x, p.y};
}

struct Walker {
    Vec2 point;
    UiHit best;
    int bestOrder = 0;
    bool any = false;

    void Visit(GameObject& o, const Map& m, int order, float alpha, bool interactable, bool root) {
        if (!o.activeSelf()) return;
        Map here = root ? m : m.Then(LocalOf(o.transform()));
        // The first of each kind, as GetComponent finds it, in one pass over the components.
        const Canvas* canvas = nullptr;
        const CanvasGroup* g = nullptr;
        const Image* image = nullptr;
        const RectTransform* rt = nullptr;
        for (const auto& owned : o.components()) {
            if (owned->IsDestroyed()) continue;
            const auto [c, cg, im, r] = ComponentCasts<Canvas, CanvasGroup, Image, RectTransform>(owned.get());
            if (!canvas) canvas = c;
            if (!g) g = cg;
            if (!image) image = im;
            if (!rt) rt = r;
        }
        if (!root && canvas && canvas->enabled()) order = canvas->sortingOrder;
        if (g && g->enabled()) {
            if (!g->blocksRaycasts) return;
            alpha *= g->alpha;
            interactable = interactable && g->interactable;
        }
        if (alpha <= 0.002f) return;
        if (image && image->enabled() && image->raycastTarget && rt && image->color.a * alpha > 0.002f) {
            Vec2 local;
            // Later in tree order wins within the same order: the later one is drawn above.
            if (here.Invert(point, &local) && rt->ContainsLocal(local) && (!any || order >= bestOrder)) {
                best = {&o, interactable};
                bestOrder = order;
                any = true;
            }
        }
        for (Transform* child : o.transform().children())
            Visit(child->gameObject(), here, order, alpha, interactable, false);
    }
};

}  // namespace

UiHit UiRaycaster::Raycast(Vec2 screen) {
    if (!GameHost::HasCurrent()) return {};
    const std::vector<GameObject*> roots = GameHost::Current().ActiveRoots();
    Walker w{Canvas::ScreenToCanvas(screen), {}, 0, false};
    for (GameObject* root : roots) {
        const Canvas* canvas = root->GetComponent<Canvas>();
        if (!canvas || !canvas->enabled() || canvas->renderMode != RenderMode::ScreenSpaceOverlay) continue;
        w.Visit(*root, Map{}, canvas->sortingOrder, 1, true, true);
    }
    return w.best;
}

}  // namespace vd
