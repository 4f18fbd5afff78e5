/*
 * Static calls go to the current host, while each object works out its own active state and caches
 * it under a global tree version. SetActive and Attach change the object first, then raise that
 * version, and only then let the host run lifecycle work, so queries made during it see the new
 * state.
 */
#include "platform/GameObject.h"

#include "platform/GameHost.h"
#include "platform/Scene.h"

namespace vd {

GameObject::GameObject(std::string objectName) : name(std::move(objectName)), transform_(this) {}
GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
    return GameHost::Current().CreateObject(name, parent);
}
void GameObject::Destroy(GameObject* object) {
    if (object) GameHost::Current().Destroy(object);
}
void GameObject::Destroy(Component* component) {
    if (component) GameHost::Current().Destroy(component);
}
GameObject* GameObject::Find(const std::string& name) { return GameHost::Current().FindActiveByName(name); }
void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (object) GameHost::Current().DontDestroyOnLoad(object);
}

bool GameObject::ComputeActiveInHierarchy() const {
    // A parent's answer is kept too, so a walk down a tree asks each object once.
    const Transform* parent = transform_.parent();
    const bool active = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy());
    activeInHierarchy_ = active;
    activeStamp_ = treeVersion_;
    return active;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Taken before the flag flips: under an inactive parent it is false both before and after, so
    // the host is not called.
    const bool was = activeInHierarchy();
    activeSelf_ = active;
    // Without this, the second query would return the answer cached by the first.
    TreeChanged();
    const bool now = activeInHierarchy();
    if (was == now || building_ || !GameHost::HasCurrent()) return;
    if (now) GameHost::Current().ActivateTree(this);
    else GameHost::Current().DeactivateTree(this);
}

Scene* GameObject::scene() const {
    const GameObject* o = this;
    while (o->transform_.parent()) o = &o->transform_.parent()->gameObject();
    return o->scene_;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = this;
    components_.push_back(std::move(component));
    TreeChanged();
    // On an inactive object the component is stored but not woken here.
    if (!building_ && activeInHierarchy() && GameHost::HasCurrent()) GameHost::Current().WakeComponent(c);
}

}  // namespace vd
