// Base of the scene components that exist once (the catalogue registry, the
// scene controllers, the popup and sound controllers...). The newest component
// of type T registers itself as the instance when it is created and clears the
// instance when it is destroyed; Instance() otherwise finds the first active
// component of type T in the loaded scenes. A second component replaces the
// first as the instance; no duplicate is destroyed. Use as
//     class GameController : public Singleton<GameController> { ... };
#pragma once

#include "platform/Component.h"
#include "platform/GameHost.h"

template <typename T>
class Singleton : public vd::Component {
public:
    // The registered component, else the first active one in the loaded scenes, else null.
    static T* Instance() {
        if (!instance && vd::GameHost::HasCurrent()) instance = vd::FindObjectOfType<T>();
        return static_cast<T*>(instance);
    }
    // The registered component only, without searching (null when none is registered).
    static T* Registered() { return static_cast<T*>(instance); }

protected:
    Singleton() { instance = this; }
    ~Singleton() override {
        if (instance == this) instance = nullptr;
    }

private:
    // Held as the base so that registering in the base constructor needs no cast.
    static inline Singleton<T>* instance = nullptr;
};
