// Placement of a game object: local position, rotation about z (degrees) and
// scale relative to its parent, with world-space reads and writes derived from
// the parent chain. Every GameObject owns exactly one Transform; the transform
// also holds the object's place among its siblings.
//
// An interface element also has anchors (RectTransform sets them): the edges
// of its parent's rectangle it keeps to when that rectangle is larger or
// smaller than the layout it was made for (a screen canvas on a screen of
// another shape than the reference). The local position stays the element's
// place in that layout; where it is drawn and hit is layoutPosition(), moved by
// half the parent's growth towards each anchored edge.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace vd {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner), placedAt_(++placementVersion_) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    Vec3 localPosition() const { return localPosition_; }
    // The local position as laid out in a parent that grew: localPosition plus the shift the
    // anchors give it. The same as localPosition for an element anchored at its parent's centre.
    Vec3 layoutPosition() const {
        if (!Anchored()) return localPosition_;
        const Vec2 shift = AnchorShift();
        return {localPosition_.x + shift.x, localPosition_.y + shift.y, localPosition_.z};
    }
    // How much larger than its size this element's rectangle is laid out, from anchors
    // stretched across its parent (a root screen canvas: how much larger the canvas is than
    // the reference). Zero for elements anchored at one point.
    Vec2 Growth() const;
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    // Sets the anchors (0 to 1 on each axis of the parent's rectangle; min and max equal on
    // an axis keep to one point, apart stretch with the parent).
    void SetAnchors(Vec2 min, Vec2 max);
    // Something every layout depends on changed (the screen's size, a canvas's match): every
    // placement is worked out again when next asked for.
    static void LayoutChanged() {
        ++layoutEpoch_;
        ++placementVersion_;
    }
    void SetLocalPosition(Vec3 p) {
        localPosition_ = p;
        Placed();
    }
    float localRotationZ() const { return localRotationZ_; }
    void SetLocalRotationZ(float degrees) {
        localRotationZ_ = degrees;
        Placed();
    }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) {
        localScale_ = s;
        Placed();
    }

    // World-space position; setting it keeps the parent and changes the local position.
    Vec3 position() const;
    void SetPosition(Vec3 world);
    // World rotation about z in degrees (the sum along the parent chain).
    float rotationZ() const;
    void SetRotationZ(float degrees);
    // World scale as the product of the local scales along the parent chain.
    Vec3 lossyScale() const;

    // Converts a point between this transform's local space and world space.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    Transform* parent() const { return parent_; }
    // Re-parents (nullptr makes it a root of its scene). With worldPositionStays the
    // world placement is kept; otherwise the local values are kept.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    // The direct child with this name, or a path "a/b/c" through direct children.
    Transform* Find(const std::string& path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const Transform* other) const;
    Transform* root();

    // A clock that every placement change anywhere moves on. A reading of it lets a
    // caller keep a value worked out from this transform's chain (its position, its
    // scale) and ask later whether that value can still stand.
    static uint64_t PlacementClock() { return placementVersion_; }
    // Whether this transform or one on the way to its root was placed (moved, turned,
    // scaled or re-parented) after the clock read `at`.
    bool PlacedSince(uint64_t at) const { return !PlacedBefore(at); }

private:
    friend class GameObject;
    friend class GameHost;
    // x' = a x + c y + tx, y' = b x + d y + ty; z is carried additively.
    struct Placement {
        float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, tz = 0;
    };
    // This transform's local values (or its parent) changed: placements worked out from
    // them before are worked out again when next asked for.
    void Placed() { placedAt_ = ++placementVersion_; }
    // Whether nothing on the way to the root was placed anew after `at`.
    bool PlacedBefore(uint64_t at) const {
        if (at >= placementVersion_) return true;  // nothing anywhere was placed since
        return ChainPlacedAt() <= at;
    }
    // The latest placement on the way from here to the root. Kept for as long as the clock
    // stands still, so transforms that share ancestors look at each of them once between
    // two placements.
    uint64_t ChainPlacedAt() const {
        if (chainAt_ != placementVersion_) {
            chainPlaced_ = parent_ ? std::max(placedAt_, parent_->ChainPlacedAt()) : placedAt_;
            chainAt_ = placementVersion_;
        }
        return chainPlaced_;
    }
    bool Anchored() const { return !(anchorMin_ == Vec2{0.5f, 0.5f} && anchorMax_ == Vec2{0.5f, 0.5f}); }
    // The shift of layoutPosition() from localPosition (see there).
    Vec2 AnchorShift() const;
    // Its own placement relative to the parent (kept until its local values change).
    const Placement& Local() const;
    // The world placement of this transform (its own, then each parent's, applied outwards),
    // kept until a transform on the way to the root is placed anew.
    const Placement& World() const;

    // A clock that every placement change moves on; placedAt_ and the cached values
    // hold the time they were made.
    static inline uint64_t placementVersion_ = 0;
    // Moves on with LayoutChanged: placements kept from an earlier layout are worked out again.
    static inline uint64_t layoutEpoch_ = 0;
    mutable uint64_t localEpoch_ = 0;  // layoutEpoch_ when local_ was worked out
    mutable uint64_t worldEpoch_ = 0;  // layoutEpoch_ when world_ was worked out
    mutable Placement local_;
    mutable Placement world_;
    mutable Vec3 lossyScale_{};
    mutable uint64_t localAt_ = 0;      // placedAt_ when local_ was worked out
    mutable uint64_t worldAt_ = 0;      // placementVersion_ when world_ was worked out
    mutable uint64_t scaleAt_ = 0;      // placementVersion_ when lossyScale_ was worked out
    mutable uint64_t chainPlaced_ = 0;  // ChainPlacedAt() as of chainAt_
    mutable uint64_t chainAt_ = 0;      // placementVersion_ when chainPlaced_ was worked out
    GameObject* owner_;
    uint64_t placedAt_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{};
    float localRotationZ_ = 0;
    Vec3 localScale_{1, 1, 1};
    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
};

}  // namespace vd
