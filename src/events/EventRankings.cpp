/*
 * Sends each ranking request to the hook if one is set, else to the event's controller if there is
 * one. The checks return nothing and pass `found` on, so a caller has to show its "not in the top
 * 100" state first and change it only when `found` runs.
 */
#include "events/EventRankings.h"

#include "online/LeaderboardRescuePartyController.h"
#include "online/TGRankController.h"
#include "platform/Log.h"

void EventRankings::OpenRescueParty() {
    if (ShowRescueParty) return ShowRescueParty();
    if (auto* c = LeaderboardRescuePartyController::Get()) return c->Show();
    vd::Log::Info("The Rescue Party ranking is not available");
}

void EventRankings::OpenThanksgiving() {
    if (ShowThanksgiving) return ShowThanksgiving();
    if (auto* c = TGRankController::Get()) return c->Show();
    vd::Log::Info("The Thanksgiving ranking is not available");
}

void EventRankings::CheckTop100RescueParty(std::function<void()> found) {
    // Without a callback there is nobody to tell, so neither the hook nor the controller is asked.
    if (!found) return;
    if (IsTop100RescueParty) return IsTop100RescueParty(std::move(found));
    if (auto* c = LeaderboardRescuePartyController::Get()) c->IsTop100(std::move(found));
}

void EventRankings::CheckTop100Thanksgiving(std::function<void()> found) {
    if (!found) return;
    if (IsTop100Thanksgiving) return IsTop100Thanksgiving(std::move(found));
    if (auto* c = TGRankController::Get()) c->IsTop100(std::move(found));
}
