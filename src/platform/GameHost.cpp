#include "platform/GameHost.h"

#include <algorithm>
#include <cassert>

#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace vd {
namespace {
// The host created last; the constructor and destructor treat it as the top of a stack linked
// through previous_.
GameHost* g_current = nullptr;
// How many frames an asynchronous scene load takes to reach 0.9.
constexpr int kAsyncLoadFrames = 3;
}  // namespace

// Hosts may nest, and each restores the one before it when destroyed, so they must go in reverse
// order of creation. The placeholder scene means active_ is set from the start, before any scene
// is registered.
GameHost::GameHost() : active_(std::make_unique<Scene>("Untitled", -1)) {
    previous_ = g_current;
    g_current = this;
    Time::Reset();
}

GameHost::~GameHost() {
    // Tear everything down with the usual callbacks so that components can let go.
    tweens_.KillAll(false);
    std::vector<GameObject*> roots = active_->GetRootGameObjects();
    for (GameObject* r : persistent_.GetRootGameObjects()) roots.push_back(r);
    for (GameObject* r : roots) Destroy(r);
    ProcessDestroyed();
    // Stops what is left, such as routines whose owner was not among the removed components.
    for (auto& e : routines_) e->stopped = true;
    ReapRoutines();
    g_current = previous_;
}

GameHost& GameHost::Current() {
    assert(g_current && "no GameHost exists");
    return *g_current;
}
bool GameHost::HasCurrent() { return g_current != nullptr; }

// ---------------------------------------------------------------- frame loop

void GameHost::Step(double dt) {
    if (dt < 0) dt = 0;
    // While this is set, RequestSwitch stores the scene instead of switching, so objects are not
    // torn down under the loops below.
    inFrame_ = true;
    // Advances before anything runs, so a component queued between frames carries a smaller number
    // and can start in this one.
    ++frame_;
    Time::BeginFrame(dt);
    Clock::Tick(dt);
    tweens_.SetFrame(frame_);
    const double sdt = Time::deltaTime();

    for (auto& op : asyncLoads_) {
        if (op->progress_ < 0.9f) {
            ++op->framesLoaded_;
            // Progress grows by about 0.3 a frame. The cap makes it land on exactly 0.9f, the
            // value the activation test below compares with.
            op->progress_ = std::min(0.9f, 0.9f * static_cast<float>(op->framesLoaded_) / kAsyncLoadFrames);
        }
    }

    // Walked by index because a system may register another one during the call, which could move
    // the vector's storage.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->BeforeUpdate(sdt, dt);
    StartPending();
    RunUpdates(false);
    RunRoutines(sdt, dt);
    // Tweens run after Update and the routines but before LateUpdate, so LateUpdate sees the
    // values they wrote this frame.
    tweens_.Update(sdt, dt);
    RunUpdates(true);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->AfterUpdate(sdt, dt);
    ProcessDestroyed();
    ReapRoutines();

    // An asynchronous load whose activation is allowed switches now.
    for (size_t i = 0; i < asyncLoads_.size(); ++i) {
        // A copy of the shared pointer: the operation is erased from the list below but must live
        // until its callbacks have run.
        AsyncOperationPtr op = asyncLoads_[i];
        // A plain LoadScene requested this frame goes first; the asynchronous one then waits for a
        // later frame.
        if (op->progress_ >= 0.9f && op->allowSceneActivation && !pendingSwitch_) {
            asyncLoads_.erase(asyncLoads_.begin() + static_cast<long>(i));
            const SceneDef* def = FindScene(op->sceneName_);
            if (def) SwitchScene(*def);
            op->progress_ = 1.0f;
            op->done_ = true;
            // done_ is already set and the list moved out, so a callback that calls OnCompleted
            // again is run at once and cannot disturb this loop.
            auto callbacks = std::move(op->completed_);
            for (auto& cb : callbacks) cb();
            // At most one asynchronous load activates per frame, and the list was changed by the
            // erase above.
            break;
        }
    }
    if (pendingSwitch_) {
        const SceneDef* def = pendingSwitch_;
        // Cleared before the switch so that a different scene requested while this one is being
        // built stays pending for the next frame.
        pendingSwitch_ = nullptr;
        SwitchScene(*def);
    }
    inFrame_ = false;
}

int GameHost::Advance(double realDt) {
    if (!(realDt > 0)) return 0;  // also refuses NaN
    pending_ += realDt;
    // Real frame times are not multiples of the step: a few nanoseconds short of a whole step
    // (the rounding of a 144 Hz display's sums) still count as one, so that a step is not
    // put off to the next frame by rounding alone.
    constexpr double kSlack = 1e-9;
    int steps = 0;
    while (pending_ + kSlack >= kFixedStep && steps < kMaxStepsPerAdvance) {
        Step(kFixedStep);
        pending_ = std::max(0.0, pending_ - kFixedStep);
        ++steps;
    }
    if (pending_ >= kFixedStep) pending_ = 0;  // more than the cap: the rest is dropped
    return steps;
}

void GameHost::RunFor(double seconds, double dt) {
    // Rounds to the nearest whole frame: 1 second at dt 0.3 is 3.33, so 3 frames run. dt must be
    // above zero because it is the divisor.
    const auto frames = static_cast<long>(seconds / dt + 0.5);
    for (long i = 0; i < frames; ++i) Step(dt);
}

// Tests the condition before each step, so no frame runs when it already holds, and once more
// after the last step.
bool GameHost::RunUntil(const std::function<bool()>& done, double maxSeconds, double dt) {
    const auto frames = static_cast<long>(maxSeconds / dt + 0.5);
    for (long i = 0; i < frames; ++i) {
        if (done()) return true;
        Step(dt);
    }
    return done();
}

void GameHost::StartPending() {
    if (startQueue_.empty()) return;
    // Only components queued before this frame start now; Start may queue more.
    std::vector<std::pair<Component*, uint64_t>> ready;
    std::vector<std::pair<Component*, uint64_t>> later;
    // A component woken during frame 5, or after it but before the next Step, is stamped 5 and
    // starts in frame 6. One queued by a Start in frame 6 is stamped 6 and waits for frame 7.
    for (auto& entry : startQueue_) (entry.second < frame_ ? ready : later).push_back(entry);
    startQueue_ = std::move(later);
    for (auto& [c, frame] : ready) {
        // Cleared even when the component is skipped below, so that WakeComponent can queue it
        // again the next time it is enabled.
        c->startQueued_ = false;
        if (c->started_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        // Collect takes only started components, so the lists must be gathered again for this one
        // to get its Update in the same frame.
        GameObject::TreeChanged();
        c->Start();
    }
}

// Fills both lists in one depth-first walk, an object's components before those of its children.
// An inactive or destroyed object cuts off its whole subtree, so no listed component needs a
// parent check at this moment.
void GameHost::Collect(GameObject& object) {
    if (!object.activeSelf_ || object.destroyMarked_) return;
    for (auto& c : object.components_) {
        if (!c->enabled_ || !c->started_ || c->destroyMarked_) continue;
        if (!c->noUpdate_) updateList_.push_back(c.get());
        if (!c->noLateUpdate_) lateList_.push_back(c.get());
    }
    for (Transform* child : object.transform_.children_) Collect(child->gameObject());
}

void GameHost::RunUpdates(bool late) {
    // The lists are gathered once a frame, before Update; LateUpdate walks what was gathered
    // then (objects that appear in between have not started yet and wait for the next frame).
    // They are gathered again only when the tree has changed since (see GameObject::TreeChanged).
    // A component whose hook turns out to be the empty default stays listed until then, skipped.
    if (!late) {
        if (!updateListValid_ || updateListVersion_ != GameObject::treeVersion()) {
            updateList_.clear();
            lateList_.clear();
            for (GameObject* r : persistent_.roots_) Collect(*r);
            for (GameObject* r : active_->roots_) Collect(*r);
            updateListVersion_ = GameObject::treeVersion();
            updateListValid_ = true;
        }
        // Taken every frame, even when the lists are reused: RunList skips the parent walk as long
        // as no tree has been activated or deactivated since this point.
        updateEpoch_ = activationEpoch_;
    }
    if (late) RunList<true>(lateList_);
    else RunList<false>(updateList_);
}

template <bool Late>
void GameHost::RunList(const std::vector<Component*>& list) {
    // Everything collected was active; the parent walk is needed only once something
    // was switched off or moved under an inactive parent since the list was made.
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        // An earlier Update may have switched this one off or destroyed it. (A listed component
        // was on its object when the list was gathered, and destroying the object since marks
        // each of its components, so the component's own mark covers its object's.) The flags
        // are read together, without a branch for each.
        if (c->destroyMarked_ | !c->enabled_ | (Late ? c->noLateUpdate_ : c->noUpdate_)) continue;
        if (activationEpoch_ != updateEpoch_ && !c->gameObject_->activeInHierarchy()) continue;
        if constexpr (Late) c->LateUpdate();
        else c->Update();
    }
}

// ---------------------------------------------------------------- routines

RoutineId GameHost::StartRoutine(Component* owner, std::function<Routine()> make) {
    // The entry is stored before the routine is made and keeps the factory too, because the
    // captures of a coroutine lambda live in the closure object and must last as long as the
    // routine.
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = nextRoutineId_++;
    entry->owner = owner;
    entry->make = std::move(make);
    // Stays valid if the routine starts others: the vector may move its unique_ptrs, but not the
    // entries they point to.
    RoutineEntry* raw = entry.get();
    routines_.push_back(std::move(entry));
    raw->routine = raw->make();
    // While the depth is above zero ReapRoutines does nothing, so a routine that stops itself is
    // only marked and not freed in the middle of its own code.
    ++resumeDepth_;
    raw->routine.Begin(frame_);
    --resumeDepth_;
    if (raw->routine.Done()) {
        raw->stopped = true;
        reapPending_ = true;
    }
    return raw->id;
}

void GameHost::RunRoutines(double dt, double unscaledDt) {
    // Fixed before the loop: routines started by a resumed one have already begun and are first
    // advanced next frame. Nothing is erased during a resume, so the indexes hold.
    const size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineEntry* e = routines_[i].get();
        if (e->stopped) continue;
        ++resumeDepth_;
        const bool ended = e->routine.Advance(dt, unscaledDt, frame_);
        --resumeDepth_;
        if (ended) {
            e->stopped = true;
            reapPending_ = true;
        }
    }
    ReapRoutines();
}

void GameHost::ReapRoutines() {
    // When called inside a resume this leaves reapPending_ set, and a later call does the erasing.
    if (!reapPending_ || resumeDepth_ > 0) return;
    reapPending_ = false;
    // Destroying a routine frame runs no game code, so this is safe outside a resume.
    std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& e) { return e->stopped; });
}

// Only marks the entry, so a routine may stop itself or another while RunRoutines is walking the
// list. An id that has already been reaped matches nothing.
void GameHost::StopRoutine(RoutineId id) {
    for (auto& e : routines_)
        if (e->id == id) {
            e->stopped = true;
            reapPending_ = true;
        }
}

void GameHost::StopRoutinesOf(const Component* owner) {
    for (auto& e : routines_)
        if (e->owner == owner && !e->stopped) {
            e->stopped = true;
            reapPending_ = true;
        }
}

int GameHost::RunningRoutineCount() const {
    int n = 0;
    for (auto& e : routines_)
        if (!e->stopped) ++n;
    return n;
}

// ---------------------------------------------------------------- objects

GameObject* GameHost::NewObject(const std::string& name) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(name));
    GameObject* raw = owned.get();
    // Remembers the index in objects_ so that RemoveObjectTree can take the object out without a
    // search. Code that moves an entry must update it.
    raw->hostSlot_ = objects_.size();
    objects_.push_back(std::move(owned));
    return raw;
}

// Without a parent the object becomes a root of the active scene; with one it carries no scene
// entry of its own here and is reached through the parent's children.
GameObject* GameHost::CreateObject(const std::string& name, Transform* parent) {
    GameObject* o = NewObject(name);
    if (parent) {
        o->transform_.parent_ = parent;
        o->transform_.Placed();
        parent->children_.push_back(&o->transform_);
    } else {
        active_->AddRoot(o);
    }
    GameObject::TreeChanged();  // after the parent is set: activeInHierarchy answers are kept until it moves
    return o;
}

// Creates the tree parent first and lists every object in `built`. No callback is sent from here:
// building_ makes ActivateTree turn back until Instantiate clears it. The wiring of nested prefabs
// is not run.
GameObject* GameHost::Build(const Prefab& prefab, Transform* parent, std::vector<GameObject*>& built) {
    GameObject* o = CreateObject(prefab.name, parent);
    o->building_ = true;
    built.push_back(o);
    o->tag = prefab.tag;
    o->layer = prefab.layer;
    o->activeSelf_ = prefab.active;
    GameObject::TreeChanged();
    o->transform_.localPosition_ = prefab.localPosition;
    o->transform_.localRotationZ_ = prefab.localRotationZ;
    o->transform_.localScale_ = prefab.localScale;
    o->transform_.Placed();
    o->components_.reserve(prefab.components.size());
    o->transform_.children_.reserve(prefab.children.size());
    for (const auto& add : prefab.components) add(*o);
    for (const Prefab& child : prefab.children) Build(child, &o->transform_, built);
    return o;
}

GameObject* GameHost::Instantiate(const Prefab& prefab, Transform* parent) {
    std::vector<GameObject*> built;
    GameObject* root = Build(prefab, parent, built);
    // Wiring runs once the whole tree exists, so it can connect any two objects in it, and before
    // activation, so Awake and OnEnable already see the connections.
    for (const auto& wire : prefab.wiring) wire(*root);
    for (GameObject* o : built) o->building_ = false;
    // Under an inactive parent nothing wakes yet; the components wait until the tree is activated.
    if (root->activeInHierarchy()) ActivateTree(root);
    return root;
}

// Awake is sent once in a component's life, while OnEnable is sent each time it becomes active. An
// object that was never active has therefore had neither.
void GameHost::WakeComponent(Component* c) {
    if (c->destroyMarked_) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
    }
    // Checked again after Awake, which may have disabled or destroyed the component or switched
    // its object off.
    if (c->enabled_ && !c->enabledNotified_ && !c->destroyMarked_ && c->gameObject_->activeInHierarchy()) {
        c->enabledNotified_ = true;
        c->OnEnable();
        if (!c->started_ && !c->startQueued_) {
            c->startQueued_ = true;
            startQueue_.emplace_back(c, frame_);
        }
    }
}

void GameHost::DisableComponent(Component* c) {
    // Pairs the callbacks: OnDisable goes only to a component that has had OnEnable. The flag is
    // cleared before the call, so a nested deactivation does not send it twice.
    if (!c->enabledNotified_) return;
    c->enabledNotified_ = false;
    c->OnDisable();
}

// Copies: a callback may add or remove components and children while we walk. They go on
// the host's walk stacks: each call reads only the part it pushed and pops it before it
// returns, so a walk that a callback starts inside this one leaves ours as it was.
template <typename F>
void GameHost::ForEachComponentCopied(GameObject& o, F&& f) {
    const size_t base = compStack_.size();
    for (auto& c : o.components_) compStack_.push_back(c.get());
    const size_t end = compStack_.size();
    // Read by index because a nested walk may grow the stack and move its storage. If this walk
    // holds slots 0 to 2, a nested one uses slots from 3 on and cuts back to 3 before returning.
    for (size_t i = base; i < end; ++i) f(compStack_[i]);
    compStack_.resize(base);
}

template <typename F>
void GameHost::ForEachChildCopied(GameObject& o, F&& f) {
    const size_t base = kidStack_.size();
    kidStack_.insert(kidStack_.end(), o.transform_.children_.begin(), o.transform_.children_.end());
    const size_t end = kidStack_.size();
    for (size_t i = base; i < end; ++i) f(kidStack_[i]->gameObject());
    kidStack_.resize(base);
}

void GameHost::ActivateTree(GameObject* root) {
    // Raised even when the call returns early, which costs RunList some parent walks but cannot
    // leave a stale answer in use.
    ++activationEpoch_;
    if (!root->activeSelf_ || root->building_) return;
    ForEachComponentCopied(*root, [&](Component* c) {
        // Asked again for each component, since an earlier callback may have switched the object
        // off; the rest are then left asleep.
        if (root->activeInHierarchy()) WakeComponent(c);
    });
    ForEachChildCopied(*root, [&](GameObject& kid) {
        if (root->activeInHierarchy()) ActivateTree(&kid);
    });
}

void GameHost::DeactivateTree(GameObject* root) {
    ++activationEpoch_;
    ForEachComponentCopied(*root, [&](Component* c) {
        // Routines stop before OnDisable is sent, and for disabled components as well.
        StopRoutinesOf(c);
        DisableComponent(c);
    });
    ForEachChildCopied(*root, [&](GameObject& kid) {
        // A child that was switched off itself has already been through this, so its subtree is
        // skipped.
        if (kid.activeSelf_) DeactivateTree(&kid);
    });
}

// Marks the whole subtree at once, so the rest of the frame treats it as gone, although the memory
// stays valid until ProcessDestroyed.
void GameHost::MarkDestroyed(GameObject* o) {
    o->destroyMarked_ = true;
    for (auto& c : o->components_) c->destroyMarked_ = true;
    for (Transform* k : o->transform_.children_) MarkDestroyed(&k->gameObject());
}

void GameHost::Destroy(GameObject* object) {
    // The mark also covers children of a destroyed object, so destroying one of them afterwards
    // queues nothing.
    if (!object || object->destroyMarked_) return;
    MarkDestroyed(object);
    GameObject::TreeChanged();
    destroyQueue_.push_back(object);
}

void GameHost::Destroy(Component* component) {
    if (!component || component->destroyMarked_) return;
    component->destroyMarked_ = true;
    GameObject::TreeChanged();
    componentDestroyQueue_.push_back(component);
}

void GameHost::RemoveComponent(Component* c) {
    StopRoutinesOf(c);
    DisableComponent(c);
    c->connections_.clear();
    // A component that never had Awake gets no OnDestroy either.
    if (c->awoken_) c->OnDestroy();
    // Must happen before the caller frees the component, or StartPending would read a dangling
    // pointer.
    std::erase_if(startQueue_, [c](const auto& e) { return e.first == c; });
}

void GameHost::GatherTree(GameObject* o) {
    treeStack_.push_back(o);
    for (Transform* k : o->transform_.children_) GatherTree(&k->gameObject());
}

void GameHost::RemoveObjectTree(GameObject* object, std::vector<const GameObject*>& removed) {
    GameObject::TreeChanged();
    // Disable the whole tree first (parent first), then destroy it (parent first), then free it.
    // The tree is listed on the host's walk stack (this call's part, from treeBase).
    const size_t treeBase = treeStack_.size();
    GatherTree(object);
    const size_t treeEnd = treeStack_.size();
    // A separate pass, so that every OnDisable in the tree comes before the first OnDestroy.
    for (size_t i = treeBase; i < treeEnd; ++i)
        for (auto& c : treeStack_[i]->components_) {
            StopRoutinesOf(c.get());
            DisableComponent(c.get());
        }
    // A component waits in the start queue exactly while its startQueued_ is set. Those of the
    // tree are let go as they are destroyed and leave the queue in one pass afterwards.
    bool unqueued = false;
    for (size_t i = treeBase; i < treeEnd; ++i)
        for (auto& c : treeStack_[i]->components_) {
            c->connections_.clear();
            if (c->awoken_) {
                // Cleared before the call, so OnDestroy cannot be sent a second time.
                c->awoken_ = false;
                c->OnDestroy();
            }
            Component* raw = c.get();
            if (raw->startQueued_) {
                raw->startQueued_ = false;
                unqueued = true;
            }
            // The component may also have been destroyed on its own; its entry must go before its
            // object is freed.
            if (!componentDestroyQueue_.empty())
                std::erase_if(componentDestroyQueue_, [raw](Component* q) { return q == raw; });
        }
    if (unqueued) std::erase_if(startQueue_, [](const auto& e) { return !e.first->startQueued_; });
    // Detach the root from its parent or scene.
    if (Transform* p = object->transform_.parent_) {
        auto& list = p->children_;
        list.erase(std::find(list.begin(), list.end(), &object->transform_));
        object->transform_.parent_ = nullptr;
        object->transform_.Placed();
        GameObject::TreeChanged();
    } else if (object->scene_) {
        object->scene_->RemoveRoot(object);
    }
    // Backwards through the parent-first list, so children are freed before their parents.
    for (size_t i = treeEnd; i-- > treeBase;) {
        GameObject* o = treeStack_[i];
        for (FrameSystem* s : systems_) s->OnObjectRemoved(o);
        removed.push_back(o);
        const size_t at = o->hostSlot_;
        if (at >= objects_.size() || objects_[at].get() != o) continue;
        if (at != objects_.size() - 1) {
            // Fills the gap with the last object instead of shifting the rest. With five objects,
            // removing slot 1 moves the object from slot 4 there and sets its hostSlot_ to 1.
            objects_[at] = std::move(objects_.back());
            objects_[at]->hostSlot_ = at;
        }
        objects_.pop_back();
    }
    treeStack_.resize(treeBase);
}

void GameHost::ProcessDestroyed() {
    std::vector<const GameObject*> removed;
    // OnDestroy may destroy more; loop until nothing is left.
    for (int guard = 0; guard < 64 && (!destroyQueue_.empty() || !componentDestroyQueue_.empty()); ++guard) {
        std::vector<Component*> comps = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (Component* c : comps) {
            GameObject* o = c->gameObject_;
            if (o->destroyMarked_) continue;  // goes with its object
            RemoveComponent(c);
            GameObject::TreeChanged();
            std::erase_if(o->components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        std::vector<GameObject*> queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        // An object whose ancestor is queued too goes with that ancestor's tree. A lone
        // object has no such ancestor, so the set of queued objects is made only for several.
        std::unordered_set<GameObject*> queued;
        if (queue.size() > 1) queued.insert(queue.begin(), queue.end());
        for (GameObject* o : queue) {
            bool ancestorQueued = false;
            if (!queued.empty())
                for (Transform* p = o->transform_.parent_; p; p = p->parent_)
                    if (queued.count(&p->gameObject())) ancestorQueued = true;
            // If a child and then its parent are destroyed in one frame, both are queued, but only
            // the parent is handled here. Its tree includes the child, which would otherwise be
            // removed twice.
            if (ancestorQueued) continue;
            RemoveObjectTree(o, removed);
        }
    }
    // These objects have been freed by now, so the pointers serve only to compare addresses.
    tweens_.KillLinked(removed);
}

void GameHost::DontDestroyOnLoad(GameObject* object) {
    // The whole hierarchy moves, not just the given object. SwitchScene destroys only the roots of
    // the active scene, so those in persistent_ survive it.
    GameObject* root = &object->transform_.root()->gameObject();
    if (root->scene_ == &persistent_) return;
    if (root->scene_) root->scene_->RemoveRoot(root);
    persistent_.AddRoot(root);
}

GameObject* GameHost::FindActiveByName(const std::string& name) const {
    // Objects marked as destroyed stay in the tree until the end of the frame, so they are
    // filtered out here.
    return FirstObject([&](GameObject& o) { return o.name == name && !o.destroyMarked_; });
}

std::vector<GameObject*> GameHost::ActiveRoots() const {
    std::vector<GameObject*> roots;
    // A root has no parent, so its own flag decides whether it is active.
    for (GameObject* r : persistent_.roots_)
        if (r->activeSelf_) roots.push_back(r);
    for (GameObject* r : active_->roots_)
        if (r->activeSelf_) roots.push_back(r);
    return roots;
}

namespace {
void EachIn(GameObject& o, const std::function<void(GameObject&)>& visit, bool includeInactive) {
    if (!includeInactive && !o.activeSelf()) return;
    visit(o);
    for (Transform* k : o.transform().children()) EachIn(k->gameObject(), visit, includeInactive);
}
}  // namespace

void GameHost::ForEachObject(const std::function<void(GameObject&)>& visit, bool includeInactive) const {
    // The root lists are copied because a visitor may create or move root objects during the walk.
    for (GameObject* r : std::vector<GameObject*>(persistent_.roots_)) EachIn(*r, visit, includeInactive);
    for (GameObject* r : std::vector<GameObject*>(active_->roots_)) EachIn(*r, visit, includeInactive);
}

namespace {
// Depth first, parent before children, so of several matches the first in tree order wins;
// FirstObject searches the persistent roots before the scene's.
GameObject* FirstIn(GameObject& o, const std::function<bool(GameObject&)>& match, bool includeInactive) {
    if (!includeInactive && !o.activeSelf()) return nullptr;
    if (match(o)) return &o;
    for (Transform* k : o.transform().children())
        if (GameObject* found = FirstIn(k->gameObject(), match, includeInactive)) return found;
    return nullptr;
}
}  // namespace

GameObject* GameHost::FirstObject(const std::function<bool(GameObject&)>& match, bool includeInactive) const {
    for (GameObject* r : persistent_.roots_)
        if (GameObject* found = FirstIn(*r, match, includeInactive)) return found;
    for (GameObject* r : active_->roots_)
        if (GameObject* found = FirstIn(*r, match, includeInactive)) return found;
    return nullptr;
}

// ---------------------------------------------------------------- scenes

void GameHost::RegisterScene(const std::string& name, int buildIndex, std::function<void()> build) {
    // Registering a known name replaces its entry in place, so names stay unique. Build indexes
    // are not checked: if two scenes share one, the lookup by index finds the entry that comes
    // first.
    for (auto& s : scenes_)
        if (s.name == name) {
            s.buildIndex = buildIndex;
            s.build = std::move(build);
            return;
        }
    scenes_.push_back(SceneDef{name, buildIndex, std::move(build)});
}

const GameHost::SceneDef* GameHost::FindScene(const std::string& name) const {
    for (auto& s : scenes_)
        if (s.name == name) return &s;
    return nullptr;
}
const GameHost::SceneDef* GameHost::FindScene(int buildIndex) const {
    for (auto& s : scenes_)
        if (s.buildIndex == buildIndex) return &s;
    return nullptr;
}

void GameHost::RequestSwitch(const SceneDef& def) {
    // Within a frame the last request wins. Outside a frame the new scene is built before this
    // returns.
    if (inFrame_) pendingSwitch_ = &def;
    else SwitchScene(def);
}

bool GameHost::LoadScene(const std::string& name) {
    const SceneDef* def = FindScene(name);
    if (!def) {
        Log::Warn("Scene '" + name + "' couldn't be loaded because it has not been registered.");
        return false;
    }
    RequestSwitch(*def);
    // Means the request was accepted; during a frame the old scene is still the active one.
    return true;
}

bool GameHost::LoadScene(int buildIndex) {
    const SceneDef* def = FindScene(buildIndex);
    if (!def) {
        Log::Warn("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: none is registered.");
        return false;
    }
    RequestSwitch(*def);
    return true;
}

AsyncOperationPtr GameHost::StartAsync(const SceneDef* def, const std::string& what) {
    // Callers get a null pointer for an unknown scene and must test for it before using the
    // operation.
    if (!def) {
        Log::Warn("Scene " + what + " couldn't be loaded because it has not been registered.");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName_ = def->name;
    asyncLoads_.push_back(op);
    return op;
}
AsyncOperationPtr GameHost::LoadSceneAsync(const std::string& name) {
    return StartAsync(FindScene(name), "'" + name + "'");
}
AsyncOperationPtr GameHost::LoadSceneAsync(int buildIndex) {
    return StartAsync(FindScene(buildIndex), "with build index " + std::to_string(buildIndex));
}

void GameHost::SwitchScene(const SceneDef& def) {
    const bool wasInFrame = inFrame_;
    inFrame_ = true;  // destruction and building below must not recurse into another switch
    std::vector<GameObject*> roots = active_->roots_;
    for (GameObject* r : roots) Destroy(r);
    // Runs before active_ is replaced, so the OnDestroy callbacks still see the old scene as the
    // active one.
    ProcessDestroyed();
    ReapRoutines();
    active_->loaded_ = false;
    active_ = std::make_unique<Scene>(def.name, def.buildIndex);
    GameObject::TreeChanged();
    // active_ is already the new scene, so objects created here without a parent become its roots.
    if (def.build) def.build();
    inFrame_ = wasInFrame;
    sceneLoaded_.Raise(*active_);
    // Drops a request for this same scene made while it was loading, which would otherwise build
    // it again.
    if (pendingSwitch_ == &def) pendingSwitch_ = nullptr;
}

// The host keeps only the pointer, so a system must be removed before it is destroyed.
void GameHost::AddSystem(FrameSystem* system) { systems_.push_back(system); }
void GameHost::RemoveSystem(FrameSystem* system) { std::erase(systems_, system); }

// ---------------------------------------------------------------- static facade

void AsyncOperation::OnCompleted(std::function<void()> callback) {
    // On a finished operation the callback runs at once, so registering late does not miss the
    // event.
    if (done_) callback();
    else completed_.push_back(std::move(callback));
}

// This and the calls below go to the newest host, and GameHost::Current asserts that one exists.
void SceneManager::Register(const std::string& name, int buildIndex, std::function<void()> build) {
    GameHost::Current().RegisterScene(name, buildIndex, std::move(build));
}
bool SceneManager::LoadScene(const std::string& name) { return GameHost::Current().LoadScene(name); }
bool SceneManager::LoadScene(int buildIndex) { return GameHost::Current().LoadScene(buildIndex); }
AsyncOperationPtr SceneManager::LoadSceneAsync(const std::string& name) {
    return GameHost::Current().LoadSceneAsync(name);
}
AsyncOperationPtr SceneManager::LoadSceneAsync(int buildIndex) {
    return GameHost::Current().LoadSceneAsync(buildIndex);
}
Scene& SceneManager::GetActiveScene() { return GameHost::Current().ActiveScene(); }
Signal<Scene&>& SceneManager::SceneLoaded() { return GameHost::Current().SceneLoaded(); }

}  // namespace vd
