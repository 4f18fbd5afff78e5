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
// tree goes, while one made beside it still starts; a tree destroyed by another tree's
// OnDestroy goes at the same frame's end.
TEST_F(LifecycleTest, ATreeDestroyedBeforeItsFirstFrameNeverStartsAndOthersStillDo) {
    struct Chain : Component {
        GameObject* next = nullptr;
        void OnDestroy() override { GameObject::Destroy(next); }
    };
    GameObject* second = GameObject::Create("second");
    AddProbe(second, "s");
    GameObject* maker = GameObject::Create("maker");
    AddProbe(maker, "m")->onUpdate = [second](Probe& self) {
        if (self.gameObject().transform().childCount() > 0) return;
        // Made during an Update: they would start on the next frame.
        GameObject* root = GameObject::Create("root", &self.transform());
        GameObject* kid = GameObject::Create("kid", &root->transform());
        AddProbe(root, "r");
        AddProbe(kid, "k");
        root->AddComponent<Chain>()->next = second;
        AddProbe(GameObject::Create("survivor", &self.transform()), "v");
        GameObject::Destroy(root);
    };
    g_events.clear();
    const int before = host.ObjectCount();
    host.Step(1.0 / 60);
    // "second" was not destroyed yet when the frame began: it starts and updates once. (The
    // probes made in the Update wake before their labels are set.)
    EXPECT_EQ(g_events, (Events{"s:Start", "m:Start", "s:Update", "m:Update", "probe:Awake", "probe:OnEnable",
                                "probe:Awake", "probe:OnEnable", "probe:Awake", "probe:OnEnable", "r:OnDisable",
                                "k:OnDisable", "r:OnDestroy", "k:OnDestroy", "s:OnDisable", "s:OnDestroy"}));
    EXPECT_EQ(host.ObjectCount(), before) << "root, kid and survivor made; root, kid and second removed";
    g_events.clear();
    host.Step(1.0 / 60);
    EXPECT_EQ(g_events, (Events{"v:Start", "m:Update", "v:Update"}));
}

namespace {
// activeInHierarchy worked out afresh: the object and every parent active.
bool FreshlyActive(const GameObject& o) {
    for (const GameObject* g = &o; g; g = g->transform().parent() ? &g->transform().parent()->gameObject() : nullptr)
        if (!g->activeSelf()) return false;
    return true;
}
}  // namespace

// The kept activeInHierarchy answers follow every change of an active flag or a parent up
// the chain: after each change (made once every answer was kept), each object answers as a
// fresh walk of its parents does.
TEST_F(LifecycleTest, KeptActiveInHierarchyEqualsAFreshWalkAfterAnyChangeUpTheChain) {
    struct Tree {
        GameObject *root, *mid, *leaf, *other;
    };
    const std::vector<std::pair<std::string, std::function<void(Tree&, GameHost&)>>> changes = {
        {"nothing", [](Tree&, GameHost&) {}},
        {"root off", [](Tree& t, GameHost&) { t.root->SetActive(false); }},
        {"mid off", [](Tree& t, GameHost&) { t.mid->SetActive(false); }},
        {"root off and on",
         [](Tree& t, GameHost&) {
             t.root->SetActive(false);
             (void)t.leaf->activeInHierarchy();
             t.root->SetActive(true);
         }},
        {"leaf under the inactive object",
         [](Tree& t, GameHost&) { t.leaf->transform().SetParent(&t.other->transform()); }},
        {"root under the inactive object",
         [](Tree& t, GameHost&) { t.root->transform().SetParent(&t.other->transform()); }},
        {"inactive object's child made a root",
         [](Tree& t, GameHost&) {
             t.leaf->transform().SetParent(&t.other->transform());
             (void)t.leaf->activeInHierarchy();
             t.leaf->transform().SetParent(nullptr);
         }},
        {"new child of the inactive object",
         [](Tree& t, GameHost&) { t.leaf = GameObject::Create("new", &t.other->transform()); }},
        {"template with an inactive middle",
         [](Tree& t, GameHost& host) {
             Prefab top;
             Prefab middle;
             middle.active = false;
             Prefab bottom;
             bottom.name = "bottom";
             middle.Child(std::move(bottom));
             top.Child(std::move(middle));
             GameObject* made = host.Instantiate(top, &t.mid->transform());
             t.leaf = &made->transform().children()[0]->children()[0]->gameObject();
         }},
        {"mid's tree removed",
         [](Tree& t, GameHost& host) {
             t.leaf = t.root;  // the removed objects are freed; the root stays
             GameObject::Destroy(t.mid);
             host.Step(1.0 / 60);
         }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        Tree t;
        t.root = GameObject::Create("root");
        t.mid = GameObject::Create("mid", &t.root->transform());
        t.leaf = GameObject::Create("leaf", &t.mid->transform());
        t.other = GameObject::Create("other");
        t.other->SetActive(false);
        for (GameObject* o : {t.root, t.mid, t.leaf, t.other}) EXPECT_EQ(o->activeInHierarchy(), FreshlyActive(*o));
        change(t, host);
        for (GameObject* o : {t.root, t.leaf, t.other}) EXPECT_EQ(o->activeInHierarchy(), FreshlyActive(*o));
        for (GameObject* o : {t.root, t.other}) GameObject::Destroy(o);
        host.Step(1.0 / 60);
    }
}
