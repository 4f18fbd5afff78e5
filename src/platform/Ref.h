// A weak handle on a game object or a component: it reads as null once the
// object it names has been freed (objects are freed at the end of the frame in
// which they were destroyed). Whatever keeps an object for a later step - a
// delayed call, a partner, a list of pieces another object owns - holds a Ref
// instead of a raw pointer and checks it before use.
#pragma once

#include <memory>
#include <type_traits>

#include "platform/Component.h"
#include "platform/GameObject.h"

namespace vd {

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(T* object) : object_(object) {  // NOLINT: converts from a raw pointer on purpose
        // Checked here, where T is complete (a Ref member may name a declared class).
        static_assert(std::is_base_of_v<Component, T> || std::is_base_of_v<GameObject, T>,
                      "a Ref names a game object or a component");
        if (object) life_ = object->LifeToken();
    }

    // The object, or null once it has been freed.
    T* get() const { return object_ && !life_.expired() ? object_ : nullptr; }
    T* operator->() const { return get(); }
    // Reads as the raw pointer (null once freed), so a Ref stands where a pointer did.
    operator T*() const { return get(); }  // NOLINT: implicit on purpose
    // True when this handle names `other` and it still lives.
    bool Is(const T* other) const { return other && get() == other; }

private:
    T* object_ = nullptr;
    std::weak_ptr<const void> life_;
};

}  // namespace vd
