// Object templates: a description of an object tree (names, tags, layers,
// active flags, local placement, components with their settings, children)
// that Instantiate turns into live objects. The whole tree is built before any
// component wakes, so components may refer to each other through the wiring
// steps. Templates can be registered by path and loaded like built-in resources.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Math.h"

namespace vd {

class GameObject;

struct Prefab {
private:
    // Whether a configuration step may be empty (a std::function may hold nothing).
    template <typename F>
    struct IsFunction : std::false_type {};
    template <typename Sig>
    struct IsFunction<std::function<Sig>> : std::true_type {};

public:
    std::string name = "GameObject";
    std::string tag;
    int layer = 0;
    bool active = true;
    Vec3 localPosition{};
    float localRotationZ = 0;
    Vec3 localScale{1, 1, 1};
    // Each adds (and configures) one component on the new object.
    std::vector<std::function<void(GameObject&)>> components;
    std::vector<Prefab> children;
    // Run on the new root once the tree exists and before any component wakes.
    std::vector<std::function<void(GameObject&)>> wiring;

    // Adds a component of type T.
    template <typename T>
    Prefab& With() {
        components.emplace_back([](GameObject& go) { go.template AddComponent<T>(); });
        return *this;
    }
    // Adds a component of type T, configured by `configure` (called with the T) before it wakes.
    // The callable is kept as it is given, inside the one step that adds the component.
    template <typename T, typename F>
    Prefab& With(F configure) {
        components.emplace_back([configure = std::move(configure)](GameObject& go) {
            T* c = go.template AddComponent<T>();
            if constexpr (IsFunction<F>::value)
                if (!configure) return;
            configure(*c);
        });
        return *this;
    }
    Prefab& Child(Prefab child) {
        children.push_back(std::move(child));
        return *this;
    }
    Prefab& At(Vec3 position) {
        localPosition = position;
        return *this;
    }
};

// Templates registered by path, as built-in resources the game loads by name.
class PrefabLibrary {
public:
    static void Register(const std::string& path, Prefab prefab);
    // The template at `path`, or nullptr.
    static const Prefab* Load(const std::string& path);
    static void Clear();

private:
    static std::map<std::string, Prefab>& Entries();
};

}  // namespace vd
