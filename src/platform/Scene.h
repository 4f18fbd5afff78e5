// A loaded scene: its name, build index and root objects in order. The host
// keeps one active scene and one scene whose objects survive scene changes.
#pragma once

#include <string>
#include <vector>

namespace vd {

class GameObject;

class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return loaded_; }
    const std::vector<GameObject*>& GetRootGameObjects() const { return roots_; }
    int rootCount() const { return static_cast<int>(roots_.size()); }

    void AddRoot(GameObject* object);
    void RemoveRoot(GameObject* object);
    void MoveRoot(GameObject* object, int index);

private:
    friend class GameHost;
    std::string name_;
    int buildIndex_;
    bool loaded_ = true;
    std::vector<GameObject*> roots_;
};

}  // namespace vd
