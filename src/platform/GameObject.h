// An object of a scene: a name, a tag, a layer, an active flag, one Transform
// and any number of components. Objects are created and owned by the GameHost;
// Destroy marks an object (and its children) and the host removes it at the end
// of the frame. Component look-ups go by C++ type, on the object, its children
// or its parents.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/ComponentCast.h"
#include "platform/Transform.h"

namespace vd {

class Scene;

class GameObject {
public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    // Creates an object in the active scene, or under `parent` when given.
    static GameObject* Create(const std::string& name, Transform* parent = nullptr);
    // Marks the object and its children for removal at the end of the frame.
    static void Destroy(GameObject* object);
    // Marks a component for removal at the end of the frame.
    static void Destroy(Component* component);
    // The first active object with this name among the loaded scenes, or nullptr.
    static GameObject* Find(const std::string& name);
    // Moves the object's root to the scene that survives scene changes.
    static void DontDestroyOnLoad(GameObject* object);

    std::string name;
    std::string tag;
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    // Active itself and under active parents. The answer is kept until the tree next changes
    // (treeVersion), which every switch on or off and every change of parent counts.
    bool activeInHierarchy() const {
        return activeStamp_ == treeVersion_ ? activeInHierarchy_ : ComputeActiveInHierarchy();
    }
    void SetActive(bool active);
    bool IsDestroyed() const { return destroyMarked_; }
    // Expires when the object is freed; what vd::Ref watches.
    std::weak_ptr<const void> LifeToken() const {
        if (!life_) life_ = std::make_shared<char>();
        return life_;
    }
    bool CompareTag(const std::string& t) const { return tag == t; }
    // The scene this object's root belongs to.
    Scene* scene() const;

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }

    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (!c->destroyMarked_)
                if (auto* t = ComponentCast<T>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (!c->destroyMarked_)
                if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        return out;
    }
    // Depth-first from this object; inactive objects are skipped unless asked for.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children())
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // This object first, then each parent up to the root.
    template <typename T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o;
             o = o->transform_.parent() ? &o->transform_.parent()->gameObject() : nullptr)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Counts the changes that decide which components run each frame: objects and components
    // made or destroyed, switched on or off, started, or moved in the tree. The host gathers
    // its list of components to update again only when it has moved.
    static uint64_t treeVersion() { return treeVersion_; }
    static void TreeChanged() { ++treeVersion_; }

private:
    friend class GameHost;
    friend class Transform;
    friend class Component;
    friend class Scene;
    explicit GameObject(std::string objectName);
    void Attach(std::unique_ptr<Component> component);
    bool ComputeActiveInHierarchy() const;

    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& c : components_)
            if (!c->destroyMarked_)
                if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        for (Transform* child : transform_.children()) child->gameObject().CollectInChildren<T>(out, includeInactive);
    }

    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool destroyMarked_ = false;
    bool building_ = false;   // being instantiated from a template: lifecycle waits for the whole tree
    Scene* scene_ = nullptr;  // set on roots only
    size_t hostSlot_ = 0;     // where the host keeps this object in its list of owned objects
    static inline uint64_t treeVersion_ = 0;
    mutable std::shared_ptr<const void> life_;   // made on the first LifeToken
    mutable uint64_t activeStamp_ = UINT64_MAX;  // treeVersion when activeInHierarchy_ was worked out
    mutable bool activeInHierarchy_ = false;
};

// Shorthand for GameObject::Destroy.
inline void Destroy(GameObject* object) { GameObject::Destroy(object); }

}  // namespace vd
