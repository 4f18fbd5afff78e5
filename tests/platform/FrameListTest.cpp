// The host keeps its list of components to update, and each transform its world
// placement, from one frame to the next while nothing changes: every change made
// between frames must still show on the next one.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/GameHost.h"

using namespace vd;

namespace {
// Labels in the order the updates ran; shared by every Counter, so it is cleared just before the
// frame under test.
std::vector<std::string> g_updated;

class Counter : public Component {
public:
    std::string label;

protected:
    void Update() override { g_updated.push_back(label); }
};

// Two counters under one parent, plus an inactive object to move things under. Members are
// initialised in the order they are declared, so parent must stay above a and b, and these above
// ca and cb.
struct Tree {
    GameObject* parent = GameObject::Create("parent");
    GameObject* a = GameObject::Create("a", &parent->transform());
    GameObject* b = GameObject::Create("b", &parent->transform());
    GameObject* off = GameObject::Create("off");
    Counter* ca = Add(a, "a");
    Counter* cb = Add(b, "b");
    Tree() { off->SetActive(false); }
    static Counter* Add(GameObject* o, const std::string& label) {
        auto* c = o->AddComponent<Counter>();
        // Set after the component is made, which is early enough because the updates run inside a
        // Step.
        c->label = label;
        return c;
    }
};

using Labels = std::vector<std::string>;
}  // namespace

TEST(FrameList, ChangesBetweenFramesDecideWhoUpdatesNext) {
    struct Case {
        const char* change;
        std::function<void(Tree&)> apply;
        Labels expected;
    };
    // The expected labels follow the hierarchy: siblings in their order, and an object's
    // components in the order they were added. Switching off or moving under an inactive object
    // removes a label; a component added between frames updates on the very next one, hence "b2"
    // right after "b".
    const std::vector<Case> cases = {
        {"nothing", [](Tree&) {}, {"a", "b"}},
        {"a component switched off", [](Tree& s) { s.ca->SetEnabled(false); }, {"b"}},
        {"an object switched off", [](Tree& s) { s.b->SetActive(false); }, {"a"}},
        {"the parent switched off", [](Tree& s) { s.parent->SetActive(false); }, {}},
        {"moved under an inactive object", [](Tree& s) { s.a->transform().SetParent(&s.off->transform()); }, {"b"}},
        {"the order of siblings changed", [](Tree& s) { s.b->transform().SetAsFirstSibling(); }, {"b", "a"}},
        {"a component destroyed", [](Tree& s) { GameObject::Destroy(s.cb); }, {"a"}},
        {"a component added (it starts on this frame)", [](Tree& s) { Tree::Add(s.b, "b2"); }, {"a", "b", "b2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        GameHost host;
        Tree scene;
        host.Step(1.0 / 60);  // starts everything
        host.Step(1.0 / 60);  // updates from the kept list
        c.apply(scene);
        // Drops the labels of the first two frames, so only the frame after the change is
        // compared.
        g_updated.clear();
        host.Step(1.0 / 60);
        EXPECT_EQ(g_updated, c.expected);
    }
}

TEST(FrameList, AWorldPositionFollowsAParentMovedAfterItWasRead) {
    GameHost host;
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", &root->transform());
    child->transform().SetLocalPosition({1, 0, 0});
    // This read lets the child keep a world position of 1; the move that follows must outdate it,
    // giving 10 + 1 = 11.
    EXPECT_FLOAT_EQ(child->transform().position().x, 1);
    root->transform().SetLocalPosition({10, 0, 0});
    EXPECT_FLOAT_EQ(child->transform().position().x, 11);
    // A quarter turn of the root carries the child's offset from (1, 0) to (0, 1), so y becomes 1.
    root->transform().SetLocalRotationZ(90);
    EXPECT_NEAR(child->transform().position().y, 1, 1e-5);
    GameObject* other = GameObject::Create("other");
    other->transform().SetLocalScale({2, 2, 1});
    // With false the child keeps its local position 1, which the new parent's scale of 2 turns
    // into 2.
    child->transform().SetParent(&other->transform(), false);
    EXPECT_FLOAT_EQ(child->transform().position().x, 2);
}

namespace {
// A chain root > middle > leaf with a sibling of the leaf, each placed off the origin.
struct Chain {
    GameObject* root;
    GameObject* middle;
    GameObject* leaf;
    GameObject* sibling;
    GameObject* other;
    Chain() {
        root = GameObject::Create("root");
        middle = GameObject::Create("middle", &root->transform());
        leaf = GameObject::Create("leaf", &middle->transform());
        sibling = GameObject::Create("sibling", &middle->transform());
        other = GameObject::Create("other");
        // Uneven offsets, turns and scales at several levels, so a placement kept by mistake, or
        // built from the wrong parent, comes out different from the right one.
        root->transform().SetLocalPosition({3, -2, 1});
        root->transform().SetLocalRotationZ(17);
        middle->transform().SetLocalPosition({0.5f, 7, 0});
        middle->transform().SetLocalScale({1.5f, 0.75f, 1});
        leaf->transform().SetLocalPosition({-4, 2.25f, 2});
        leaf->transform().SetLocalRotationZ(-33);
        sibling->transform().SetLocalPosition({9, 1, 0});
        other->transform().SetLocalPosition({-6, 4, 0});
        other->transform().SetLocalRotationZ(71);
        other->transform().SetLocalScale({0.5f, 2, 1});
    }
};

// World-space results only. leafPoint sends a point off the origin through the leaf, so it depends
// on the turn and scale as well as the position.
struct Reads {
    Vec3 leaf, sibling, leafPoint, leafScale;
    float leafRotation;
};
// Also called for its side effect: reading makes the transforms keep their placements, so a later
// change has something to outdate.
Reads Read(const Chain& c) {
    return {c.leaf->transform().position(), c.sibling->transform().position(),
            c.leaf->transform().TransformPoint({1, 2, 0}), c.leaf->transform().lossyScale(),
            c.leaf->transform().rotationZ()};
}

// The same chain built anew with the locals `c` has now, so that nothing is cached yet.
Reads Fresh(const Chain& c) {
    std::vector<GameObject*> made;
    std::function<GameObject*(const Transform&, Transform*)> copy = [&](const Transform& t, Transform* parent) {
        GameObject* o = GameObject::Create("copy", parent);
        made.push_back(o);
        o->transform().SetLocalPosition(t.localPosition());
        o->transform().SetLocalRotationZ(t.localRotationZ());
        o->transform().SetLocalScale(t.localScale());
        return o;
    };
    std::vector<const Transform*> up;
    // Walks from the leaf to the top and inserts at the front, so parents are copied before their
    // children. With root moved under other, the list is other, root, middle, leaf.
    for (const Transform* t = &c.leaf->transform(); t; t = t->parent()) up.insert(up.begin(), t);
    Transform* parent = nullptr;
    GameObject* leaf = nullptr;
    GameObject* sibling = nullptr;
    for (const Transform* t : up) {
        // The sibling is made when the leaf's turn comes, because parent then holds the copy of
        // middle they share.
        if (t == &c.leaf->transform()) sibling = copy(c.sibling->transform(), parent);
        // Overwritten at each level; the last pass leaves the copy of the real leaf.
        leaf = copy(*t, parent);
        parent = &leaf->transform();
    }
    Reads r{leaf->transform().position(), sibling->transform().position(), leaf->transform().TransformPoint({1, 2, 0}),
            leaf->transform().lossyScale(), leaf->transform().rotationZ()};
    for (GameObject* o : made) GameObject::Destroy(o);
    return r;
}

void ExpectSame(const Vec3& a, const Vec3& b) {
    // Bit for bit: a kept placement must equal one worked out from scratch.
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.z, b.z);
}
}  // namespace

TEST(FrameList, KeptWorldPlacementsEqualFreshOnesAfterAnyChangeUpTheChain) {
    struct Case {
        const char* change;
        std::function<void(Chain&)> apply;
    };
    const std::vector<Case> cases = {
        {"nothing", [](Chain&) {}},
        {"the root moved",
         [](Chain& c) {
             c.root->transform().SetLocalPosition({-1, 5, 0});
         }},
        {"the root turned", [](Chain& c) { c.root->transform().SetLocalRotationZ(-140); }},
        {"the middle scaled",
         [](Chain& c) {
             c.middle->transform().SetLocalScale({0.2f, 3, 1});
         }},
        {"the middle placed in world space",
         [](Chain& c) {
             // Fresh copies whatever locals this call leaves, so the case checks that kept and
             // fresh agree, not that the middle lands on (8, 8).
             c.middle->transform().SetPosition({8, 8, 0});
         }},
        {"the leaf turned in world space", [](Chain& c) { c.leaf->transform().SetRotationZ(12); }},
        {"the middle moved under another root",
         [](Chain& c) { c.middle->transform().SetParent(&c.other->transform(), false); }},
        {"the middle moved under another root, keeping its place",
         [](Chain& c) { c.middle->transform().SetParent(&c.other->transform(), true); }},
        {"the root moved under another root", [](Chain& c) { c.root->transform().SetParent(&c.other->transform()); }},
        {"the root's new parent moved afterwards",
         [](Chain& c) {
             c.root->transform().SetParent(&c.other->transform(), false);
             // Keeps the placements under the new parent first, so that the scaling that follows
             // has to outdate them through three levels.
             Read(c);
             c.other->transform().SetLocalScale({3, 3, 1});
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.change);
        GameHost host;
        Chain chain;
        Read(chain);  // every placement on the chain is now kept
        k.apply(chain);
        const Reads kept = Read(chain);
        const Reads fresh = Fresh(chain);
        ExpectSame(kept.leaf, fresh.leaf);
        ExpectSame(kept.sibling, fresh.sibling);
        ExpectSame(kept.leafPoint, fresh.leafPoint);
        ExpectSame(kept.leafScale, fresh.leafScale);
        EXPECT_EQ(kept.leafRotation, fresh.leafRotation);
    }
}
