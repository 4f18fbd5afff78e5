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

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->transform_.parent() ? &o->transform_.parent()->gameObject() : nullptr)
        if (!o->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    const bool was = activeInHierarchy();
    activeSelf_ = active;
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
    if (!building_ && activeInHierarchy() && GameHost::HasCurrent()) GameHost::Current().WakeComponent(c);
}

}  // namespace vd
