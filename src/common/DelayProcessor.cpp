/*
 * Finds or creates the holder object among the active scene's roots, makes sure it carries the
 * component, and leaves the wait to Invoke there.
 */
#include "common/DelayProcessor.h"

#include "platform/GameHost.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

void DelayProcessor::DelayProcess(float time, std::function<void()> action) {
    vd::GameHost& host = vd::GameHost::Current();
    vd::GameObject* holder = nullptr;
    // Searching on each call avoids keeping a pointer that a scene change would leave dangling.
    for (vd::GameObject* root : host.ActiveScene().GetRootGameObjects())
        if (root->name == kObjectName && !root->IsDestroyed()) {
            holder = root;
            break;
        }
    if (!holder) holder = vd::GameObject::Create(kObjectName);
    DelayProcessor* processor = holder->GetComponent<DelayProcessor>();
    if (!processor) processor = holder->AddComponent<DelayProcessor>();
    processor->DelayProcessFunc(time, std::move(action));
}

void DelayProcessor::DelayProcessFunc(float time, std::function<void()> action) {
    Invoke(time, [action = std::move(action)] {
        if (action) action();
    });
}
