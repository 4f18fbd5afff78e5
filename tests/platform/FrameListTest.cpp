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
std::vector<std::string> g_updated;

class Counter : public Component {
public:
    std::string label;

protected:
    void Update() override { g_updated.push_back(label); }
};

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
    EXPECT_FLOAT_EQ(child->transform().position().x, 1);
    root->transform().SetLocalPosition({10, 0, 0});
    EXPECT_FLOAT_EQ(child->transform().position().x, 11);
    root->transform().SetLocalRotationZ(90);
    EXPECT_NEAR(child->transform().position().y, 1, 1e-5);
    GameObject* other = GameObject::Create("other");
    other->transform().SetLocalScale({2, 2, 1});
    child->transform().SetParent(&other->transform(), false);
    EXPECT_FLOAT_EQ(child->transform().position().x, 2);
}
