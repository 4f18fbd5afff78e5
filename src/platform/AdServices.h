// Where the game finds its ad-mediation services: the MAX and the TopOn
// service. Unless a test or a port installs others, the simulated networks of
// this machine serve both, created on first use.
#pragma once

#include <memory>

#include "platform/MaxMediation.h"
#include "platform/TopOnMediation.h"

namespace vd {

class SimulatedMax;
class SimulatedTopOn;

class AdServices {
public:
    static MaxMediation& Max();
    static TopOnMediation& TopOn();
    // The simulated services in use, or nullptr when others were installed.
    static SimulatedMax* SimulatedMaxService();
    static SimulatedTopOn* SimulatedTopOnService();
    static void SetMax(std::unique_ptr<MaxMediation> service);
    static void SetTopOn(std::unique_ptr<TopOnMediation> service);
    // Drops both services; fresh simulated ones are made on next use (tests).
    static void Reset();
};

}  // namespace vd
