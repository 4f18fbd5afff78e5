// The three leaderboards' own parts: their statistics, scores and windows.
#include <memory>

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
    // Both posts go out at once, but the board is read only once both are answered: they travel on
    // separate connections and may be answered in either order (the more so when an expired session
    // makes each log in again first), and a world board read before its post lands would show the
    // level from before it. The world post's own outcome is only logged; the country post's failure
    // ends the chain at once, as before.
    struct Posts {
        int unanswered = 2;
        bool failed = false;
    };
    auto posts = std::make_shared<Posts>();
    auto answered = [posts, action] {
        if (--posts->unanswered == 0 && !posts->failed && action) action();
    };
    PostStatistic(WorldStatistic, level, answered, [answered](const vd::BackendError&) { answered(); });
    PostStatistic(code, level, answered, [posts, failed](const vd::BackendError& e) {
        posts->failed = true;
        if (failed) failed(e);
    });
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
