#include "platform/UiRaycaster.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/Canvas.h"
#include "platform/GameHost.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/Scene.h"

namespace vd {
namespace {

// A 2D affine map: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Map {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Map Then(const Map& local) const {  // this * local
        return {a * local.a + c * local.b, b * local.a + d * local.b,        a * local.c + c * local.d,
                b * local.c + d * local.d, a * local.tx + c * local.ty + tx, b * local.tx + d * local.ty + ty};
    }
    float Det() const { return a * d - b * c; }
    // The local point of a canvas point, given det = Det(); false when the map flattens everything.
    bool Invert(Vec2 p, float det, Vec2* out) const {
        if (std::fabs(det) < 1e-9f) return false;
        const float x = p.x - tx, y = p.y - ty;
        *out = {(d * x - c * y) / det, (-b * x + a * y) / det};
        return true;
    }
};

// The local values a map is made of, bit for bit (so that -0 and NaN compare as they are).
struct LocalKey {
    uint32_t rotation = 0, scaleX = 0, scaleY = 0, x = 0, y = 0;
    static LocalKey Of(const Transform& t) {
        const Vec3 s = t.localScale();
        const Vec3 p = t.layoutPosition();
        return {std::bit_cast<uint32_t>(t.localRotationZ()), std::bit_cast<uint32_t>(s.x), std::bit_cast<uint32_t>(s.y),
                std::bit_cast<uint32_t>(p.x), std::bit_cast<uint32_t>(p.y)};
    }
    bool operator==(const LocalKey&) const = default;
};

Map LocalOf(const Transform& t) {
    const float r = t.localRotationZ() * 3.14159265f / 180.0f;
    const Vec3 s = t.localScale();
    const Vec3 p = t.layoutPosition();
    const float cs = std::cos(r), sn = std::sin(r);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, p.x, p.y};
}

// One object of a screen canvas's tree that is, or lies above, a picture with a rectangle:
// only those can take a hit or change one. The nodes are kept in depth-first order, so a
// hit later in the list lies above an earlier one of the same canvas order, and a node's
// subtree is the run of nodes up to `end`.
struct Node {
    GameObject* object = nullptr;
    const Transform* transform = nullptr;
    const Canvas* canvas = nullptr;  // the first of each kind, as GetComponent finds it
    const CanvasGroup* group = nullptr;
    const Image* image = nullptr;
    const RectTransform* rect = nullptr;
    int parent = -1;  // index of the parent's node; -1 for a canvas at the root
    size_t end = 0;   // one past the last node of its subtree

    // The map to canvas units, kept while neither its own local values nor its parent's map
    // changed. worldStamp moves on each time the map is worked out again.
    bool mapped = false;
    LocalKey key;
    Map local;
    Map world;
    float det = 1;  // world.Det(), kept with it
    uint64_t worldStamp = 0;
    uint64_t parentStampSeen = 0;

    // What the walk of one raycast hands down to the children.
    int order = 0;
    float alpha = 1;
    bool interactable = true;
};

// The nodes of every screen canvas at the root of the current host, gathered from the object
// tree. They stand while the tree keeps its shape. GameObject::treeVersion moves on with each
// object or component made, destroyed, switched on or off, re-parented or re-ordered; when it
// has moved, the tree is first compared against the shape the nodes were gathered from (the
// active roots with their components, and below each canvas every active object with its
// components and children), which costs far less than gathering again and usually shows that
// the change lay outside the interface. Everything else the answer depends on (placements,
// sizes, orders, alphas, flags) is read fresh on every raycast.
class TargetList {
public:
    UiHit Raycast(Vec2 screen) {
        GameHost& host = GameHost::Current();
        if (&host != host_ || GameObject::treeVersion() != version_) {
            if (&host != host_ || !SameShape(host)) Gather(host);
            host_ = &host;
            version_ = GameObject::treeVersion();
        }
        return Walk(screen);
    }

private:
    // The roots in the order of GameHost::ActiveRoots: the surviving scene's, then the active scene's.
    static std::array<Scene*, 2> Scenes(GameHost& host) { return {&host.PersistentScene(), &host.ActiveScene()}; }
    template <typename T>
    static uintptr_t Word(T value) {
        if constexpr (std::is_pointer_v<T>) return reinterpret_cast<uintptr_t>(value);
        else return static_cast<uintptr_t>(value);
    }

    void Gather(GameHost& host) {
        nodes_.clear();
        shape_.clear();
        for (Scene* scene : Scenes(host))
            for (GameObject* root : scene->GetRootGameObjects()) Record(*root, -1);
    }

    // Writes down the object's shape (itself, whether it is active, its components with their
    // kinds, then its children) and adds its node and those of its subtree, dropping the node
    // again when neither it nor anything below it holds a picture with a rectangle. Objects
    // switched off and roots without a canvas show no more than that: nothing else about them
    // can take a hit.
    void Record(GameObject& o, int parent) {
        const bool active = o.activeSelf();
        shape_.push_back(Word(&o));
        shape_.push_back(Word(active));
        if (!active) return;
        const auto& components = o.components();
        shape_.push_back(Word(components.size()));
        Node n;
        n.object = &o;
        n.transform = &o.transform();
        n.parent = parent;
        for (const auto& owned : components) {
            const Component& component = *owned;
            shape_.push_back(ComponentWord(component));
            shape_.push_back(Word(&typeid(component)));
            if (owned->IsDestroyed()) continue;
            // The first of each kind, as GetComponent finds it, in one pass over the components.
            const auto [c, cg, im, r] = ComponentCasts<Canvas, CanvasGroup, Image, RectTransform>(owned.get());
            if (!n.canvas) n.canvas = c;
            if (!n.group) n.group = cg;
            if (!n.image) n.image = im;
            if (!n.rect) n.rect = r;
        }
        if (parent < 0) {
            shape_.push_back(Word(n.canvas != nullptr));
            if (!n.canvas) return;
        }
        const auto& children = o.transform().children();
        shape_.push_back(Word(children.size()));
        const size_t at = nodes_.size();
        const bool target = n.image && n.rect;
        nodes_.push_back(n);
        for (Transform* child : children) Record(child->gameObject(), static_cast<int>(at));
        if (!target && nodes_.size() == at + 1) nodes_.pop_back();
        else nodes_[at].end = nodes_.size();
    }

    bool SameShape(GameHost& host) {
        at_ = 0;
        for (Scene* scene : Scenes(host))
            for (GameObject* root : scene->GetRootGameObjects())
                if (!Check(*root, true)) return false;
        return at_ == shape_.size();
    }

    // Compares the object's shape with what Record wrote down, in the same order; false at
    // the first difference. What follows a root's components (whether it has a canvas) is
    // read back instead: the same components of the same kinds give the same answer.
    bool Check(GameObject& o, bool root) {
        // Each run of words is compared once it is known to be there.
        const bool active = o.activeSelf();
        if (shape_.size() - at_ < 3 || shape_[at_] != Word(&o) || shape_[at_ + 1] != Word(active)) return false;
        at_ += 2;
        if (!active) return true;
        const auto& components = o.components();
        if (shape_[at_++] != Word(components.size())) return false;
        // The components, then a root's canvas flag or the number of children.
        if (shape_.size() - at_ < 2 * components.size() + 1) return false;
        for (const auto& owned : components) {
            const Component& component = *owned;
            if (shape_[at_] != ComponentWord(component) || shape_[at_ + 1] != Word(&typeid(component))) return false;
            at_ += 2;
        }
        if (root) {
            if (!shape_[at_++]) return true;
            if (at_ == shape_.size()) return false;
        }
        const auto& children = o.transform().children();
        if (shape_[at_++] != Word(children.size())) return false;
        for (Transform* child : children)
            if (!Check(child->gameObject(), false)) return false;
        return true;
    }
    // A component's address with whether it is destroyed in the lowest bit (always clear in an address).
    static uintptr_t ComponentWord(const Component& c) { return Word(&c) | (c.IsDestroyed() ? 1 : 0); }

    // Brings the node's map up to date: worked out again only when it can have changed. A root
    // canvas is the canvas space itself.
    void UpdateMap(Node& n) {
        if (n.parent < 0) return;
        const Node& p = nodes_[static_cast<size_t>(n.parent)];
        if (n.mapped && p.worldStamp == n.parentStampSeen && LocalKey::Of(*n.transform) == n.key) return;
        Remap(n, p);
    }
    [[gnu::noinline]] void Remap(Node& n, const Node& p) {
        const LocalKey key = LocalKey::Of(*n.transform);
        if (!n.mapped || !(key == n.key)) {
            n.local = LocalOf(*n.transform);
            n.key = key;
        }
        n.world = p.world.Then(n.local);
        n.det = n.world.Det();
        n.parentStampSeen = p.worldStamp;
        n.worldStamp = ++stamp_;
        n.mapped = true;
    }

    UiHit Walk(Vec2 screen) {
        UiHit best;
        Vec2 point;  // the screen point in the units of the canvas being walked
        int bestOrder = 0;
        bool any = false;
        for (size_t i = 0; i < nodes_.size();) {
            Node& n = nodes_[i];
            const size_t skip = n.end;
            if (n.parent < 0) {
                if (!n.canvas->enabled() || n.canvas->renderMode != RenderMode::ScreenSpaceOverlay) {
                    i = skip;
                    continue;
                }
                n.order = n.canvas->sortingOrder;
                point = n.canvas->ToCanvas(screen);
                n.alpha = 1;
                n.interactable = true;
            } else {
                const Node& p = nodes_[static_cast<size_t>(n.parent)];
                n.order = n.canvas && n.canvas->enabled() ? n.canvas->sortingOrder : p.order;
                n.alpha = p.alpha;
                n.interactable = p.interactable;
            }
            if (!n.object->activeSelf()) {
                i = skip;
                continue;
            }
            if (n.group && n.group->enabled()) {
                if (!n.group->blocksRaycasts) {
                    i = skip;
                    continue;
                }
                n.alpha *= n.group->alpha;
                n.interactable = n.interactable && n.group->interactable;
            }
            if (n.alpha <= 0.002f) {
                i = skip;
                continue;
            }
            // Later in the list wins within the same order: the later one is drawn above.
            if (n.image && n.image->enabled() && n.image->raycastTarget && n.rect &&
                n.image->color.a * n.alpha > 0.002f && (!any || n.order >= bestOrder)) {
                Vec2 local;
                UpdateMap(n);
                if (n.world.Invert(point, n.det, &local) && n.rect->ContainsLocal(local)) {
                    best = {n.object, n.interactable};
                    bestOrder = n.order;
                    any = true;
                }
            } else if (skip > i + 1) {
                UpdateMap(n);  // the children build on it
            }
            ++i;
        }
        return best;
    }

    std::vector<Node> nodes_;
    std::vector<uintptr_t> shape_;  // what the nodes were gathered from, word by word
    size_t at_ = 0;                 // the next word to compare
    const GameHost* host_ = nullptr;
    uint64_t version_ = 0;
    uint64_t stamp_ = 0;
};

}  // namespace

UiHit UiRaycaster::Raycast(Vec2 screen) {
    if (!GameHost::HasCurrent()) return {};
    static TargetList targets;
    return targets.Raycast(screen);
}

}  // namespace vd
