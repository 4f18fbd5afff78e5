#include "platform/AdServices.h"

#include "platform/SimulatedMax.h"
#include "platform/SimulatedTopOn.h"

namespace vd {
namespace {
std::unique_ptr<MaxMediation>& MaxSlot() {
    static std::unique_ptr<MaxMediation> s;
    return s;
}
std::unique_ptr<TopOnMediation>& TopOnSlot() {
    static std::unique_ptr<TopOnMediation> s;
    return s;
}
}  // namespace

MaxMediation& AdServices::Max() {
    if (!MaxSlot()) MaxSlot() = std::make_unique<SimulatedMax>();
    return *MaxSlot();
}
TopOnMediation& AdServices::TopOn() {
    if (!TopOnSlot()) TopOnSlot() = std::make_unique<SimulatedTopOn>();
    return *TopOnSlot();
}
SimulatedMax* AdServices::SimulatedMaxService() { return dynamic_cast<SimulatedMax*>(&Max()); }
SimulatedTopOn* AdServices::SimulatedTopOnService() { return dynamic_cast<SimulatedTopOn*>(&TopOn()); }
void AdServices::SetMax(std::unique_ptr<MaxMediation> service) { MaxSlot() = std::move(service); }
void AdServices::SetTopOn(std::unique_ptr<TopOnMediation> service) { TopOnSlot() = std::move(service); }
void AdServices::Reset() {
    MaxSlot().reset();
    TopOnSlot().reset();
}

}  // namespace vd
