// A part of the engine that runs every frame beside the components, such as
// pointer input (before Update) or physics. Systems are registered with the
// GameHost, which calls them in registration order.
#pragma once

namespace vd {

class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    // Before the components' Start and Update of the frame.
    virtual void BeforeUpdate(double /*dt*/, double /*unscaledDt*/) {}
    // After the tweens and LateUpdate, before destroyed objects are removed.
    virtual void AfterUpdate(double /*dt*/, double /*unscaledDt*/) {}
    // An object is about to be removed: drop every reference to it.
    virtual void OnObjectRemoved(const class GameObject* /*object*/) {}
};

}  // namespace vd
