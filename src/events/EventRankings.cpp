#include "events/EventRankings.h"

#include "platform/Log.h"

void EventRankings::OpenRescueParty() {
    if (ShowRescueParty) return ShowRescueParty();
    vd::Log::Info("The Rescue Party ranking is not available");
}

void EventRankings::OpenThanksgiving() {
    if (ShowThanksgiving) return ShowThanksgiving();
    vd::Log::Info("The Thanksgiving ranking is not available");
}

void EventRankings::CheckTop100RescueParty(std::function<void()> found) {
    if (IsTop100RescueParty && found) IsTop100RescueParty(std::move(found));
}

void EventRankings::CheckTop100Thanksgiving(std::function<void()> found) {
    if (IsTop100Thanksgiving && found) IsTop100Thanksgiving(std::move(found));
}
