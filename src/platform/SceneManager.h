// Scene registry and loading. Scenes are registered by name and build index
// with a function that builds their objects. LoadScene switches at the end of
// the current frame (at once outside a frame): every object not marked to
// survive scene changes is destroyed, then the new scene is built. An
// asynchronous load reports progress up to 0.9 and waits there until
// allowSceneActivation is true; then it switches, reaches 1 and is done.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Signal.h"

namespace vd {

class Scene;

class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;
    // Runs when the operation is done (at once if it already is).
    void OnCompleted(std::function<void()> callback);

private:
    friend class GameHost;
    float progress_ = 0;
    bool done_ = false;
    int framesLoaded_ = 0;
    std::string sceneName_;
    std::vector<std::function<void()>> completed_;
};
using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

class SceneManager {
public:
    static void Register(const std::string& name, int buildIndex, std::function<void()> build);
    // False (and a log line) when no scene has that name or index.
    static bool LoadScene(const std::string& name);
    static bool LoadScene(int buildIndex);
    // nullptr (and a log line) when no scene has that name or index.
    static AsyncOperationPtr LoadSceneAsync(const std::string& name);
    static AsyncOperationPtr LoadSceneAsync(int buildIndex);
    static Scene& GetActiveScene();
    // Raised after a scene has been built.
    static Signal<Scene&>& SceneLoaded();
};

}  // namespace vd
