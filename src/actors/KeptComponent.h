// A component of an object that a per-frame component needs every frame (the
// hero beside its labels, the canvas of a dragged figure): looked up once and
// kept until the object tree changes. Adding, destroying or moving any
// component or object moves the tree's version, so the kept answer is always
// the one a fresh look-up would give.
#pragma once

#include <cstdint>

#include "platform/GameObject.h"

template <typename T>
class KeptComponent {
public:
    T* Get(const vd::GameObject& owner) {
        if (!looked_ || version_ != vd::GameObject::treeVersion()) {
            found_ = owner.GetComponent<T>();
            version_ = vd::GameObject::treeVersion();
            looked_ = true;
        }
        return found_;
    }

private:
    T* found_ = nullptr;
    uint64_t version_ = 0;
    bool looked_ = false;
};
