// Runs an action after a delay for code that has no scene component of its own
// (the ad adapters, for instance). The calls wait on a component of a root
// object named "_DelayProcessor" in the active scene, made on first use; a scene
// change destroys it together with every call still waiting, and the next call
// makes a new one.
#pragma once

#include <functional>

#include "platform/Component.h"

class DelayProcessor : public vd::Component {
public:
    // Runs `action` after `time` seconds of scaled game time (nothing when it is empty).
    static void DelayProcess(float time, std::function<void()> action);
    // The same wait on this component.
    void DelayProcessFunc(float time, std::function<void()> action);
    static constexpr const char* kObjectName = "_DelayProcessor";
};
