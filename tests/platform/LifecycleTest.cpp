// The component lifecycle as the game relies on it: order of the hooks, objects
// created and destroyed mid-frame, activation of whole subtrees, and templates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/GameHost.h"
#include "platform/Prefab.h"

using namespace vd;

namespace {
std::vector<std::string> g_events;

// Records every hook it receives as "name:Hook".
class Probe : public Component {
public:
    std::string label = "probe";
    std::function<void(Probe&)> onStart, onUpdate, onAwake;

protected:
    void Awake() override {
        g_events.push_back(label + ":Awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override { g_events.push_back(label + ":OnEnable"); }
    void Start() override {
        g_events.push_back(label + ":Start");
        if (onStart) onStart(*this);
    }
    void Update() override {
        g_events.push_back(label + ":Update");
        if (onUpdate) onUpdate(*this);
    }
    void OnDisable() override { g_events.push_back(label + ":OnDisable"); }
    void OnDestroy() override { g_events.push_back(label + ":OnDestroy"); }
};

Probe* AddProbe(GameObject* o, const std::string& label) {
    Probe* p = o->AddComponent<Probe>();
    p->label = label;
    return p;
}

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_events.clear(); }
    GameHost host;
};

using Events = std::vector<std::string>;
}  // namespace

TEST_F(LifecycleTest, HooksRunInOrderAndStartWaitsForTheFirstFrame) {
    GameObject* o = GameObject::Create("a");
    o->AddComponent<Probe>()->label = "a";  // label set after Awake: Awake reports the default
    EXPECT_EQ(g_events, (Events{"probe:Awake", "probe:OnEnable"}));
    g_events.clear();
    host.Step(1.0 / 60);
    host.Step(1.0 / 60);
    EXPECT_EQ(g_events, (Events{"a:Start", "a:Update", "a:Update"}));
    g_events.clear();
    GameObject::Destroy(o);
    EXPECT_EQ(host.ObjectCount(), 1) << "destroying waits for the end of the frame";
    host.Step(1.0 / 60);
    EXPECT_EQ(g_events, (Events{"a:OnDisable", "a:OnDestroy"}));
    EXPECT_EQ(host.ObjectCount(), 0);
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsOnTheNextFrame) {
    GameObject* spawner = GameObject::Create("spawner");
    Probe* p = AddProbe(spawner, "spawner");
    bool spawned = false;
    p->onUpdate = [&](Probe&) {
        if (spawned) return;
        spawned = true;
        AddProbe(GameObject::Create("child"), "child");
    };
    host.Step(0.1);
    g_events.clear();
    host.Step(0.1);  // the child was created during the first frame's Update
    EXPECT_EQ(g_events, (Events{"child:Start", "spawner:Update", "child:Update"}));
}

TEST_F(LifecycleTest, DestroyedDuringStartGetsNoUpdateAndIsGoneAtFrameEnd) {
    GameObject* o = GameObject::Create("doomed");
    Probe* p = AddProbe(o, "d");
    p->onStart = [](Probe& self) { GameObject::Destroy(&self.gameObject()); };
    g_events.clear();
    host.Step(0.1);
    EXPECT_EQ(g_events, (Events{"d:Start", "d:OnDisable", "d:OnDestroy"}));
    EXPECT_EQ(host.ObjectCount(), 0);
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesItsChildrenAndReactivationStartsThemOnce) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", &parent->transform());
    GameObject* offChild = GameObject::Create("off", &parent->transform());
    offChild->SetActive(false);
    AddProbe(parent, "p");
    AddProbe(child, "c");
    AddProbe(offChild, "o");  // on an inactive object: wakes only when it becomes active
    host.Step(0.1);
    g_events.clear();

    parent->SetActive(false);
    EXPECT_EQ(g_events, (Events{"p:OnDisable", "c:OnDisable"}));
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    g_events.clear();
    host.Step(0.1);
    EXPECT_TRUE(g_events.empty()) << "inactive objects are not updated";

    parent->SetActive(true);
    offChild->SetActive(true);
    host.Step(0.1);
    EXPECT_EQ(g_events, (Events{"p:OnEnable", "c:OnEnable", "o:Awake", "o:OnEnable", "o:Start", "p:Update", "c:Update",
                                "o:Update"}));
}

TEST_F(LifecycleTest, TemplateTreeIsBuiltBeforeAnyComponentWakes) {
    Prefab room;
    room.name = "Room";
    room.localPosition = {1, 2, 0};
    room.With<Probe>([](Probe& p) { p.label = "room"; });
    Prefab enemy;
    enemy.name = "Enemy";
    enemy.localPosition = {0.5f, 0, 0};
    enemy.With<Probe>([](Probe& p) {
        p.label = "enemy";
        // Awake can already see the whole tree, parents included.
        p.onAwake = [](Probe& self) {
            ASSERT_NE(self.transform().parent(), nullptr);
            g_events.push_back("parent=" + self.transform().parent()->gameObject().name);
        };
    });
    room.Child(enemy);

    GameObject* tower = GameObject::Create("Tower");
    tower->transform().SetLocalPosition({10, 0, 0});
    GameObject* made = host.Instantiate(room, &tower->transform());
    EXPECT_EQ(g_events, (Events{"room:Awake", "room:OnEnable", "enemy:Awake", "parent=Room", "enemy:OnEnable"}));
    EXPECT_EQ(made->transform().localPosition(), (Vec3{1, 2, 0})) << "local placement is kept under the parent";
    EXPECT_EQ(made->transform().position(), (Vec3{11, 2, 0}));
    Transform* e = made->transform().Find("Enemy");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->position(), (Vec3{11.5f, 2, 0}));
    EXPECT_NE(tower->GetComponentInChildren<Probe>(), nullptr);
    EXPECT_EQ(e->gameObject().GetComponentInParent<Probe>(), e->gameObject().GetComponent<Probe>());
    EXPECT_EQ(tower->GetComponentsInChildren<Probe>().size(), 2u);
}

TEST_F(LifecycleTest, WorldPlacementFollowsRotatedAndScaledParents) {
    GameObject* parent = GameObject::Create("p");
    parent->transform().SetLocalPosition({2, 0, 0});
    parent->transform().SetLocalRotationZ(90);
    parent->transform().SetLocalScale({2, 2, 1});
    GameObject* child = GameObject::Create("c", &parent->transform());
    child->transform().SetLocalPosition({1, 0, 0});
    const Vec3 w = child->transform().position();
    EXPECT_NEAR(w.x, 2, 1e-5);
    EXPECT_NEAR(w.y, 2, 1e-5);
    child->transform().SetParent(nullptr);  // keeps its world placement
    EXPECT_NEAR(child->transform().localPosition().x, 2, 1e-5);
    EXPECT_NEAR(child->transform().localPosition().y, 2, 1e-5);
    EXPECT_NEAR(child->transform().rotationZ(), 90, 1e-5);
    EXPECT_NEAR(child->transform().localScale().x, 2, 1e-5);
}

// A component hears a signal from Listen until it is destroyed, including a
// raise from a sibling's OnDestroy while its own tree is being taken down.
TEST_F(LifecycleTest, AListeningComponentIsNotCalledOnceItsObjectIsDestroyed) {
    Signal<int> changed;
    GameObject* root = GameObject::Create("root");
    Probe* listener = AddProbe(root, "listener");
    std::vector<int> heard;
    listener->Listen(changed, [&heard](int v) { heard.push_back(v); });
    GameObject* child = GameObject::Create("child", &root->transform());
    struct Raiser : Component {
        Signal<int>* signal = nullptr;
        void OnDestroy() override { signal->Raise(3); }
    };
    child->AddComponent<Raiser>()->signal = &changed;

    changed.Raise(1);
    EXPECT_EQ(heard, (std::vector<int>{1}));
    EXPECT_EQ(changed.Count(), 1);
    GameObject::Destroy(root);
    changed.Raise(2);  // marked, not yet removed: it still listens
    host.Step(1.0 / 60);
    EXPECT_EQ(heard, (std::vector<int>{1, 2}));
    EXPECT_EQ(changed.Count(), 0);
    changed.Raise(4);
    EXPECT_EQ(heard, (std::vector<int>{1, 2}));
}

// Switching a subtree on or off inside another subtree's walk (from OnEnable or OnDisable)
// runs a walk within the walk; the outer one still reaches its remaining components and
// children, in order, exactly once.
TEST_F(LifecycleTest, WalksStartedFromHooksLeaveTheOuterWalkWhereItWas) {
    GameObject* other = GameObject::Create("other");
    GameObject* otherKid = GameObject::Create("otherKid", &other->transform());
    AddProbe(other, "x");
    AddProbe(otherKid, "xk");
    other->SetActive(false);

    GameObject* outer = GameObject::Create("outer");
    outer->SetActive(false);
    struct Switcher : Component {
        GameObject* target = nullptr;
        void OnEnable() override {
            g_events.push_back("s:OnEnable");
            target->SetActive(true);
        }
        void OnDisable() override {
            g_events.push_back("s:OnDisable");
            target->SetActive(false);
        }
    };
    AddProbe(outer, "o1");
    outer->AddComponent<Switcher>()->target = other;
    AddProbe(outer, "o2");
    GameObject* a = GameObject::Create("a", &outer->transform());
    AddProbe(a, "a");
    GameObject* b = GameObject::Create("b", &outer->transform());
    AddProbe(b, "b");
    g_events.clear();

    outer->SetActive(true);
    EXPECT_EQ(g_events, (Events{"o1:Awake", "o1:OnEnable", "s:OnEnable", "x:OnEnable", "xk:OnEnable", "o2:Awake",
                                "o2:OnEnable", "a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable"}));
    g_events.clear();
    outer->SetActive(false);
    EXPECT_EQ(g_events, (Events{"o1:OnDisable", "s:OnDisable", "x:OnDisable", "xk:OnDisable", "o2:OnDisable",
                                "a:OnDisable", "b:OnDisable"}));
}

// A component made and destroyed before its first frame never starts, also when its whole
// tree goes; a tree destroyed by another tree's OnDestroy goes at the same frame's end.
TEST_F(LifecycleTest, ATreeDestroyedBeforeItsFirstFrameNeverStarts) {
    GameObject* root = GameObject::Create("root");
    GameObject* kid = GameObject::Create("kid", &root->transform());
    AddProbe(kid, "k");
    GameObject* second = GameObject::Create("second");
    AddProbe(second, "s");
    struct Chain : Component {
        GameObject* next = nullptr;
        void OnDestroy() override { GameObject::Destroy(next); }
    };
    root->AddComponent<Chain>()->next = second;
    const int before = host.ObjectCount();
    GameObject::Destroy(root);
    g_events.clear();
    host.Step(1.0 / 60);
    // "second" was not destroyed yet when the frame began: it starts and updates once.
    EXPECT_EQ(g_events, (Events{"s:Start", "s:Update", "k:OnDisable", "k:OnDestroy", "s:OnDisable", "s:OnDestroy"}));
    EXPECT_EQ(host.ObjectCount(), before - 3);
    g_events.clear();
    host.Step(1.0 / 60);
    EXPECT_TRUE(g_events.empty()) << "nothing of either tree is left to start or update";
}
