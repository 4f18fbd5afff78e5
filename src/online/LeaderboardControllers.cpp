// The three leaderboards' own parts: their statistics, scores and windows.
#include "data/Constants.h"
#include "data/Data.h"
#include "online/DisplayName.h"
#include "online/LeaderboardController.h"
#include "online/LeaderboardLoginPopup.h"
#include "online/LeaderboardRescuePartyController.h"
#include "online/RankPopups.h"
#include "online/TGRankController.h"
#include "ui/PopupController.h"

namespace {
template <typename Named>
void ShowFor(std::any loginData, ShowAction action) {
    PopupController* popups = PopupController::Instance();
    if (!popups) return;
    if (Data::Get(keys::PlayerId).empty()) popups->Show<LeaderboardLoginPopup>(std::move(loginData), action);
    else popups->Show<Named>({}, action);
}
}  // namespace

void LeaderboardController::Show() { ShowFor<LeaderboardPopup>({}, ShowAction::DismissCurrent); }

std::string LeaderboardController::Statistic() const {
    if (LeaderboardData::IsWorldTab) return WorldStatistic;
    const std::string& code = LeaderboardData::UserInfoCurrent.CountryCode;
    return DisplayName::IsCatalogueCountry(code) ? code : std::string{};
}

void LeaderboardController::UpdateScore(Action action, Failed failed) {
    const int level = Data::Get(keys::CurrentLevel);
    const std::string& code = LeaderboardData::UserInfoCurrent.CountryCode;
    if (!DisplayName::IsCatalogueCountry(code)) return PostStatistic(WorldStatistic, level, action, failed);
    PostStatistic(WorldStatistic, level, {}, {});
    PostStatistic(code, level, action, failed);
}

void LeaderboardRescuePartyController::Show() {
    ShowFor<LeaderboardRescuePartyPopup>(std::any(1), ShowAction::DoNothing);
}

void LeaderboardRescuePartyController::UpdateScore(Action action, Failed failed) {
    PostStatistic(MedalStatistic, Data::Get(keys::TotalGoldMedal), action, failed);
}

void TGRankController::Show() { ShowFor<TGRankPopup>(std::any(2), ShowAction::DoNothing); }

void TGRankController::UpdateScore(Action action, Failed failed) {
    PostStatistic(TurkeyStatistic, Data::Get(keys::TotalTurkey), action, failed);
}
