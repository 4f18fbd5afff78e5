/*
 * Keeps the ordered list of a scene's roots in step with each root's pointer back to its scene,
 * and reports changes through TreeChanged.
 */
#include "platform/Scene.h"

#include <algorithm>

#include "platform/GameObject.h"

namespace vd {

void Scene::AddRoot(GameObject* object) {
    object->scene_ = this;
    roots_.push_back(object);
    GameObject::TreeChanged();
}

void Scene::RemoveRoot(GameObject* object) {
    auto it = std::find(roots_.begin(), roots_.end(), object);
    if (it != roots_.end()) roots_.erase(it);
    // An object already added to another scene keeps that scene's pointer.
    if (object->scene_ == this) object->scene_ = nullptr;
    GameObject::TreeChanged();
}

void Scene::MoveRoot(GameObject* object, int index) {
    auto it = std::find(roots_.begin(), roots_.end(), object);
    if (it == roots_.end()) return;
    roots_.erase(it);
    // Clamped after the erase: with three roots the last place is 2.
    index = std::clamp(index, 0, static_cast<int>(roots_.size()));
    roots_.insert(roots_.begin() + index, object);
    GameObject::TreeChanged();
}

}  // namespace vd
