// Runs one tester's action a moment after the game starts, on an object kept
// across scene changes, then removes itself: the command-line options that
// open a window at start (--open, --online-window) use it, so the window
// opens over whatever screen the start leads to.
#pragma once

#include <functional>
#include <string>

#include "platform/Component.h"

class StartUpOpener : public vd::Component {
public:
    // Creates the opener; `open` runs after `delay` unscaled seconds and says whether it
    // could act; when it could not, `failure` goes to the log.
    static void Install(const std::string& name, std::function<bool()> open, std::string failure, float delay = 1.0f);

    std::function<bool()> open;
    std::string failure;
    float delay = 1.0f;

protected:
    void Update() override;

private:
    float waited_ = 0;
};
