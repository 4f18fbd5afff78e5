// The engine core that runs the game: it owns every object and scene, the
// frame time, the tweens and the routines, and steps them in one frame loop on
// one thread. A frame (Step) runs, in order: time; asynchronous scene loads;
// the frame systems' BeforeUpdate (input, physics); Start of the components
// created before this frame; Update; routines; tweens; LateUpdate; systems'
// AfterUpdate; removal of destroyed objects; a pending scene switch. Headless
// runs call Step with a fixed dt; the window and the browser hand real time to
// Advance, which runs whole steps of the fixed length and keeps the remainder,
// so that a level plays out the same whatever the display's frame rate.
// Exactly one host is current at a time; static engine calls go to it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/FrameSystem.h"
#include "platform/GameObject.h"
#include "platform/Prefab.h"
#include "platform/Routine.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Signal.h"
#include "platform/TweenManager.h"

namespace vd {

class GameHost {
public:
    GameHost();
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    static GameHost& Current();
    static bool HasCurrent();

    // The length of one simulation step: everything that decides an outcome moves in these.
    static constexpr double kFixedStep = 1.0 / 60.0;
    // Advance runs at most this many steps at once (a tenth of a second): after a longer gap
    // (a breakpoint, a dragged window, a machine that cannot keep up) the game slows down
    // rather than catching up in a burst that makes the next frame late again.
    static constexpr int kMaxStepsPerAdvance = 6;

    // One frame of `dt` seconds of real (unscaled) time.
    void Step(double dt);
    // Adds `realDt` seconds of real time and runs as many whole fixed steps as it completes
    // (at most kMaxStepsPerAdvance, dropping what is left beyond them); returns how many ran.
    int Advance(double realDt);
    // Real time waiting for the next step, as a fraction of a step (0 to 1).
    double StepFraction() const { return pending_ / kFixedStep; }
    // Forgets the waiting real time (after a pause, whose length must not be caught up).
    void DropPendingTime() { pending_ = 0; }
    // Steps at a fixed dt for `seconds` of unscaled time.
    void RunFor(double seconds, double dt = 1.0 / 60.0);
    // Steps at a fixed dt until `done` is true or `maxSeconds` pass; returns whether `done` held.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds, double dt = 1.0 / 60.0);
    bool InFrame() const { return inFrame_; }
    uint64_t frame() const { return frame_; }

    // Objects.
    GameObject* CreateObject(const std::string& name, Transform* parent = nullptr);
    // Builds the template's tree under `parent` (keeping its local placement) and wakes it.
    GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
    // Marks for removal at the end of the current (or next) frame.
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    void DontDestroyOnLoad(GameObject* object);
    GameObject* FindActiveByName(const std::string& name) const;
    // Every object of the loaded scenes, depth first (the surviving scene first).
    void ForEachObject(const std::function<void(GameObject&)>& visit, bool includeInactive = false) const;
    // The first object, in ForEachObject's order, for which `match` holds; the walk stops there.
    GameObject* FirstObject(const std::function<bool(GameObject&)>& match, bool includeInactive = false) const;
    // The active roots of the surviving scene, then of the active scene, in the order
    // ForEachObject reaches them.
    std::vector<GameObject*> ActiveRoots() const;
    int ObjectCount() const { return static_cast<int>(objects_.size()); }

    // Scenes.
    void RegisterScene(const std::string& name, int buildIndex, std::function<void()> build);
    bool LoadScene(const std::string& name);
    bool LoadScene(int buildIndex);
    AsyncOperationPtr LoadSceneAsync(const std::string& name);
    AsyncOperationPtr LoadSceneAsync(int buildIndex);
    Scene& ActiveScene() { return *active_; }
    Scene& PersistentScene() { return persistent_; }
    // Raised after a scene has been built.
    Signal<Scene&>& SceneLoaded() { return sceneLoaded_; }

    // Tweens and routines.
    TweenManager& tweens() { return tweens_; }
    RoutineId StartRoutine(Component* owner, std::function<Routine()> make);
    void StopRoutine(RoutineId id);
    void StopRoutinesOf(const Component* owner);
    int RunningRoutineCount() const;

    // Frame systems (not owned); removed again with RemoveSystem.
    void AddSystem(FrameSystem* system);
    void RemoveSystem(FrameSystem* system);

    // Lifecycle plumbing used by GameObject, Component and Transform.
    void WakeComponent(Component* c);
    void DisableComponent(Component* c);
    void ActivateTree(GameObject* root);
    void DeactivateTree(GameObject* root);

private:
    struct SceneDef {
        std::string name;
        int buildIndex;
        std::function<void()> build;
    };
    struct RoutineEntry {
        RoutineId id;
        Component* owner;
        std::function<Routine()> make;  // kept alive: the routine's frame refers to it
        Routine routine;
        bool stopped = false;
    };
    GameObject* NewObject(const std::string& name);
    GameObject* Build(const Prefab& prefab, Transform* parent, std::vector<GameObject*>& built);
    const SceneDef* FindScene(const std::string& name) const;
    const SceneDef* FindScene(int buildIndex) const;
    void SwitchScene(const SceneDef& def);
    void RequestSwitch(const SceneDef& def);
    AsyncOperationPtr StartAsync(const SceneDef* def, const std::string& what);
    void StartPending();
    void RunUpdates(bool late);
    // Calls Update (or LateUpdate) on each component of a gathered list that may still run.
    template <bool Late>
    void RunList(const std::vector<Component*>& list);
    void RunRoutines(double dt, double unscaledDt);
    void ReapRoutines();
    void ProcessDestroyed();
    void RemoveObjectTree(GameObject* object, std::vector<const GameObject*>& removed);
    // Pushes `o` and its descendants, depth first, onto treeStack_.
    void GatherTree(GameObject* o);
    static void MarkDestroyed(GameObject* o);
    // Calls f on each of o's components (or children) as they are now, from a copy on the walk stack.
    template <typename F>
    void ForEachComponentCopied(GameObject& o, F&& f);
    template <typename F>
    void ForEachChildCopied(GameObject& o, F&& f);
    void RemoveComponent(Component* c);
    // Gathers, in tree order, the components to call in Update and those to call in LateUpdate.
    void Collect(GameObject& object);

    std::vector<std::unique_ptr<GameObject>> objects_;  // each object knows its slot (hostSlot_)
    Scene persistent_{"DontDestroyOnLoad", -1};
    std::unique_ptr<Scene> active_;
    std::vector<SceneDef> scenes_;
    const SceneDef* pendingSwitch_ = nullptr;
    std::vector<AsyncOperationPtr> asyncLoads_;
    Signal<Scene&> sceneLoaded_;

    std::vector<std::pair<Component*, uint64_t>> startQueue_;
    std::vector<Component*> updateList_;  // components with an Update, in tree order
    std::vector<Component*> lateList_;    // components with a LateUpdate, in tree order
    std::vector<GameObject*> destroyQueue_;
    // Walk stacks of ActivateTree, DeactivateTree and RemoveObjectTree: a walk pushes what it
    // visits and pops it again when done, so nested walks share them without allocating.
    std::vector<Component*> compStack_;
    std::vector<Transform*> kidStack_;
    std::vector<GameObject*> treeStack_;
    std::vector<Component*> componentDestroyQueue_;

    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    RoutineId nextRoutineId_ = 1;
    bool reapPending_ = false;
    int resumeDepth_ = 0;  // routines being resumed right now: their frames must not be freed

    TweenManager tweens_;
    std::vector<FrameSystem*> systems_;
    uint64_t frame_ = 0;
    double pending_ = 0;              // real time handed to Advance that has not made a whole step yet
    uint64_t activationEpoch_ = 0;    // grows whenever a subtree is switched on or off
    uint64_t updateEpoch_ = 0;        // activationEpoch_ when updateList_ was gathered
    uint64_t updateListVersion_ = 0;  // GameObject::treeVersion() when it was gathered
    bool updateListValid_ = false;
    bool inFrame_ = false;
    GameHost* previous_ = nullptr;
};

// The first active component of type T in the loaded scenes, or nullptr.
template <typename T>
T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    GameHost::Current().FirstObject([&](GameObject& o) { return (found = o.GetComponent<T>()) != nullptr; },
                                    includeInactive);
    return found;
}

template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    GameHost::Current().ForEachObject(
        [&](GameObject& o) {
            for (T* c : o.GetComponents<T>()) out.push_back(c);
        },
        includeInactive);
    return out;
}

}  // namespace vd
