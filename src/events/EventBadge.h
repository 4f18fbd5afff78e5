// A notice dot over an event button, shown while its rule holds. It asks the
// rule when it starts and again whenever medals, turkeys, a calendar claim or
// a spin change something the rules read.
#pragma once

#include <functional>

#include "platform/Component.h"
#include "platform/GameObject.h"

class EventBadge : public vd::Component {
public:
    std::function<bool()> rule;
    vd::GameObject* dot = nullptr;

    void Refresh();

protected:
    void Awake() override;
    void Start() override { Refresh(); }
};
