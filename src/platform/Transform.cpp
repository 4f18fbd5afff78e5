#include "platform/Transform.h"

#include <algorithm>
#include <cmath>

#include "platform/Canvas.h"
#include "platform/GameHost.h"
#include "platform/GameObject.h"

namespace vd {
namespace {
// 2D affine placement: x' = a x + c y + tx, y' = b x + d y + ty; z is carried additively.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, tz = 0;
    // Scales first, then rotates, then moves. At 90 degrees with scale (2, 3), a and d are about
    // 0, b is 2 and c is -3, so local (1, 0) lands 2 above p. The z scale plays no part.
    static Affine Of(const Vec3& p, float rotDeg, const Vec3& s) {
        const float r = rotDeg * mathf::kDeg2Rad;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, p.x, p.y, p.z};
    }
    // The right-hand placement acts first, so parent * child takes a point from the child's space
    // to the parent's.
    Affine operator*(const Affine& m) const {
        return {a * m.a + c * m.b,        b * m.a + d * m.b,        a * m.c + c * m.d, b * m.c + d * m.d,
                a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty, tz + m.tz};
    }
    Vec3 Apply(const Vec3& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z + tz}; }
    Vec3 ApplyInverse(const Vec3& p) const {
        const float det = a * d - b * c;
        // A scale of zero on x or y flattens the plane and cannot be undone, so x and y fall back
        // to 0 instead of dividing by zero.
        if (std::fabs(det) < 1e-12f) return {0, 0, p.z - tz};
        const float x = p.x - tx, y = p.y - ty;
        return {(d * x - c * y) / det, (-b * x + a * y) / det, p.z - tz};
    }
};
}  // namespace

Vec2 Transform::Growth() const {
    if (!parent_) {
        const Canvas* canvas = owner_->GetComponent<Canvas>();
        return canvas && canvas->renderMode == RenderMode::ScreenSpaceOverlay ? canvas->Growth() : Vec2{};
    }
    const Vec2 stretch = anchorMax_ - anchorMin_;
    if (stretch == Vec2{}) return {};
    const Vec2 g = parent_->Growth();
    return {stretch.x * g.x, stretch.y * g.y};
}

Vec2 Transform::AnchorShift() const {
    if (!parent_) return {};
    const Vec2 g = parent_->Growth();
    return {((anchorMin_.x + anchorMax_.x) / 2 - 0.5f) * g.x, ((anchorMin_.y + anchorMax_.y) / 2 - 0.5f) * g.y};
}

void Transform::SetAnchors(Vec2 min, Vec2 max) {
    if (min == anchorMin_ && max == anchorMax_) return;
    anchorMin_ = min;
    anchorMax_ = max;
    // Its children may be laid out on it: they are placed anew as well.
    LayoutChanged();
    Placed();
}

const Transform::Placement& Transform::Local() const {
    if (localAt_ != placedAt_ || localEpoch_ != layoutEpoch_) {
        const Affine m = Affine::Of(layoutPosition(), localRotationZ_, localScale_);
        local_ = {m.a, m.b, m.c, m.d, m.tx, m.ty, m.tz};
        localAt_ = placedAt_;
        localEpoch_ = layoutEpoch_;
    }
    return local_;
}

namespace {
template <typename Placement>
Affine AffineOf(const Placement& w) {
    return {w.a, w.b, w.c, w.d, w.tx, w.ty, w.tz};
}
}  // namespace

const Transform::Placement& Transform::World() const {
    if (worldEpoch_ != layoutEpoch_ || !PlacedBefore(worldAt_)) {
        // Always multiplied in this order (each parent applied to the product so far), so the
        // result does not depend on what was cached before.
        Affine m = AffineOf(Local());
        for (const Transform* p = parent_; p; p = p->parent_) m = AffineOf(p->Local()) * m;
        world_ = {m.a, m.b, m.c, m.d, m.tx, m.ty, m.tz};
        worldAt_ = placementVersion_;
        worldEpoch_ = layoutEpoch_;
    }
    return world_;
}

Vec3 Transform::position() const {
    return parent_ ? AffineOf(parent_->World()).Apply(layoutPosition()) : localPosition_;
}

void Transform::SetPosition(Vec3 world) {
    localPosition_ = parent_ ? AffineOf(parent_->World()).ApplyInverse(world) : world;
    if (Anchored()) {
        const Vec2 shift = AnchorShift();
        localPosition_.x -= shift.x;
        localPosition_.y -= shift.y;
    }
    Placed();
}

// Angles are summed without wrapping: 300 under a parent at 100 reads 400.
float Transform::rotationZ() const {
    float r = localRotationZ_;
    for (const Transform* p = parent_; p; p = p->parent_) r += p->localRotationZ_;
    return r;
}

void Transform::SetRotationZ(float degrees) {
    localRotationZ_ = degrees - (parent_ ? parent_->rotationZ() : 0.0f);
    Placed();
}

// Multiplies the scales axis by axis and leaves rotation out, so 3 under a parent of 2 gives 6.
Vec3 Transform::lossyScale() const {
    if (!PlacedBefore(scaleAt_)) {
        Vec3 s = localScale_;
        for (const Transform* p = parent_; p; p = p->parent_)
            s = {s.x * p->localScale_.x, s.y * p->localScale_.y, s.z * p->localScale_.z};
        lossyScale_ = s;
        scaleAt_ = placementVersion_;
    }
    return lossyScale_;
}

Vec3 Transform::TransformPoint(Vec3 local) const { return AffineOf(World()).Apply(local); }
Vec3 Transform::InverseTransformPoint(Vec3 world) const { return AffineOf(World()).ApplyInverse(world); }

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

// Walks one name per level among direct children: "Body/Arm" looks for "Body" here, then "Arm"
// below it. The first child with a matching name is taken with no backtracking, so a later
// namesake that does hold "Arm" is not tried.
Transform* Transform::Find(const std::string& path) const {
    const Transform* at = this;
    size_t start = 0;
    while (at) {
        const size_t slash = path.find('/', start);
        const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (Transform* c : at->children_)
            if (c->gameObject().name == part) {
                next = c;
                break;
            }
        if (!next || slash == std::string::npos) return const_cast<Transform*>(next);
        at = next;
        start = slash + 1;
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    const std::vector<Transform*>* list = nullptr;
    std::vector<Transform*> roots;
    if (parent_) list = &parent_->children_;
    else if (Scene* s = owner_->scene()) {
        for (GameObject* r : s->GetRootGameObjects()) roots.push_back(&r->transform());
        list = &roots;
    }
    // With neither parent nor scene there is no list to count in, and the index is 0.
    if (!list) return 0;
    auto it = std::find(list->begin(), list->end(), this);
    return it == list->end() ? 0 : static_cast<int>(it - list->begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) {
        if (Scene* s = owner_->scene()) s->MoveRoot(owner_, index);
        return;
    }
    auto& list = parent_->children_;
    // Removal comes before the clamp, so the index refers to the list without this object: moving
    // A to 1 in A, B, C gives B, A, C. A huge index therefore means last.
    list.erase(std::find(list.begin(), list.end(), this));
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
    GameObject::TreeChanged();
}
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// A transform counts as a child of itself, which is how SetParent also refuses an object as its
// own parent. A null argument gives false.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
    const Vec3 worldPos = position();
    const float worldRot = rotationZ();
    const Vec3 worldScale = lossyScale();
    const bool wasActive = owner_->activeInHierarchy();
    Scene* oldScene = owner_->scene();

    if (parent_) {
        auto& list = parent_->children_;
        list.erase(std::find(list.begin(), list.end(), this));
    } else if (oldScene) {
        oldScene->RemoveRoot(owner_);
    }
    parent_ = newParent;
    Placed();
    if (!(anchorMin_ == anchorMax_)) LayoutChanged();  // its stretching children grow with it
    GameObject::TreeChanged();
    if (newParent) {
        newParent->children_.push_back(this);
        owner_->scene_ = nullptr;
    } else if (oldScene) {
        oldScene->AddRoot(owner_);
    }

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotationZ(worldRot);
        const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
        const auto safe = [](float v, float by) { return std::fabs(by) < 1e-12f ? v : v / by; };
        localScale_ = {safe(worldScale.x, ps.x), safe(worldScale.y, ps.y), safe(worldScale.z, ps.z)};
        Placed();
    }
    const bool nowActive = owner_->activeInHierarchy();
    if (wasActive != nowActive && GameHost::HasCurrent()) {
        if (nowActive) GameHost::Current().ActivateTree(owner_);
        else GameHost::Current().DeactivateTree(owner_);
    }
}

}  // namespace vd
