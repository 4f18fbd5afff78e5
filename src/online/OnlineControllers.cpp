#include "online/OnlineControllers.h"

#include "online/LeaderboardController.h"
#include "online/LeaderboardRescuePartyController.h"
#include "online/TGRankController.h"
#include "platform/GameObject.h"

void OnlineControllers::Ensure() {
    if (LeaderboardController::Registered() && LeaderboardRescuePartyController::Registered() &&
        TGRankController::Registered())
        return;
    vd::GameObject* o = vd::GameObject::Create("LeaderboardControllers");
    if (!LeaderboardController::Registered()) o->AddComponent<LeaderboardController>();
    if (!LeaderboardRescuePartyController::Registered()) o->AddComponent<LeaderboardRescuePartyController>();
    if (!TGRankController::Registered()) o->AddComponent<TGRankController>();
    vd::GameObject::DontDestroyOnLoad(o);
}

LeaderboardController* LeaderboardController::Get() {
    OnlineControllers::Ensure();
    return Registered();
}
LeaderboardRescuePartyController* LeaderboardRescuePartyController::Get() {
    OnlineControllers::Ensure();
    return Registered();
}
TGRankController* TGRankController::Get() {
    OnlineControllers::Ensure();
    return Registered();
}
