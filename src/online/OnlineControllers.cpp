/*
 * Creates the three ranking controllers on demand. Each Get runs Ensure before reading its
 * Instance, so the first request for one of them brings all three into being.
 */
#include "online/OnlineControllers.h"

#include "online/LeaderboardController.h"
#include "online/LeaderboardRescuePartyController.h"
#include "online/TGRankController.h"
#include "platform/GameObject.h"

void OnlineControllers::Ensure() {
    if (LeaderboardController::Instance() && LeaderboardRescuePartyController::Instance() &&
        TGRankController::Instance())
        return;
    vd::GameObject* o = vd::GameObject::Create("LeaderboardControllers");
    // Each controller is tested separately, so one that already exists is not added twice and the
    // new object holds only those that were lacking.
    if (!LeaderboardController::Instance()) o->AddComponent<LeaderboardController>();
    if (!LeaderboardRescuePartyController::Instance()) o->AddComponent<LeaderboardRescuePartyController>();
    if (!TGRankController::Instance()) o->AddComponent<TGRankController>();
    vd::GameObject::DontDestroyOnLoad(o);
}

LeaderboardController* LeaderboardController::Get() {
    OnlineControllers::Ensure();
    return Instance();
}
LeaderboardRescuePartyController* LeaderboardRescuePartyController::Get() {
    OnlineControllers::Ensure();
    return Instance();
}
TGRankController* TGRankController::Get() {
    OnlineControllers::Ensure();
    return Instance();
}
