// Base of every behaviour attached to a game object. The host calls the
// lifecycle hooks in this order: Awake when the component first exists on an
// active object, OnEnable each time it becomes active and enabled, Start once
// before its first Update (on the frame after it was created), Update and
// LateUpdate every frame while active and enabled, OnDisable when it stops being
// so, and OnDestroy when it is destroyed at the end of a frame. A component can
// run frame-stepped routines that stop when its object is deactivated or
// destroyed, delayed calls and sequences that die with its object, and listen to
// signals for as long as it exists.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Routine.h"
#include "platform/Signal.h"
#include "platform/Tween.h"

namespace vd {

class GameObject;
class Transform;

class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;
    // True once Destroy was called on the component or its object.
    bool IsDestroyed() const { return destroyMarked_; }
    // Expires when the component is freed; what vd::Ref watches.
    std::weak_ptr<const void> LifeToken() const {
        if (!life_) life_ = std::make_shared<char>();
        return life_;
    }

    // Starts a routine on this component: the callable (a function returning Routine,
    // usually a lambda) is kept alive as long as the routine runs, so its captures
    // stay valid. The routine runs at once up to its first wait.
    template <typename F>
    RoutineId StartRoutine(F&& make) {
        return StartRoutineImpl(std::function<Routine()>(std::forward<F>(make)));
    }
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    // Runs `action` after `seconds` of scaled (or unscaled) time, as a routine of this component.
    RoutineId Invoke(float seconds, std::function<void()> action, bool unscaled = false);

    // Runs `action` after `seconds` (scaled, or real time with `unscaled`) as a tween linked
    // to this component's object: destroying the object first drops the call, so it may use
    // `this`. Unlike Invoke it keeps counting while the object is inactive.
    TweenPtr After(float seconds, std::function<void()> action, bool unscaled = false);
    // A new sequence linked the same way: its callbacks never run after the object is gone.
    SequencePtr MakeSequence();

    // Connects `handler` to `signal` until this component is destroyed: the host
    // drops the connection just before OnDestroy, so a handler that uses `this`
    // is never called on a component that is going or gone.
    template <typename... Args, typename F>
    void Listen(Signal<Args...>& signal, F&& handler) {
        connections_.push_back(signal.Connect(std::forward<F>(handler)));
    }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The empty defaults note that the component has no such hook, so the host stops calling it.
    virtual void Update() { noUpdate_ = true; }
    virtual void LateUpdate() { noLateUpdate_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class GameHost;
    RoutineId StartRoutineImpl(std::function<Routine()> make);

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enabledNotified_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyMarked_ = false;
    bool noUpdate_ = false, noLateUpdate_ = false;  // the hook is the empty default
    mutable std::shared_ptr<const void> life_;      // made on the first LifeToken
    std::vector<Connection> connections_;           // what Listen connected
};

}  // namespace vd
