/*
 * Counts unscaled time on an object of its own, so a changed time scale does not shift the delay,
 * then makes a single attempt and destroys that object whether or not the action succeeded.
 */
#include "ui/StartUpOpener.h"

#include <utility>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"

void StartUpOpener::Install(const std::string& name, std::function<bool()> open, std::string failure, float delay) {
    vd::GameObject* o = vd::GameObject::Create(name);
    auto* opener = o->AddComponent<StartUpOpener>();
    opener->open = std::move(open);
    opener->failure = std::move(failure);
    opener->delay = delay;
    vd::GameObject::DontDestroyOnLoad(o);
}

void StartUpOpener::Update() {
    waited_ += vd::Time::unscaledDeltaTime();
    if (waited_ < delay) return;
    if (!open || !open()) vd::Log::Info(failure);
    vd::GameObject::Destroy(&gameObject());
}
