/*
 * Turns each operation into a named call with a JSON body and a session kind, and moves the
 * caller's two actions into BackendService::Call. The two log-ins first make sure a title id is
 * set and put it in their body. The other calls send none and rely on an earlier log-in of their
 * own kind: Login for Account, LoginWithFacebook for Social.
 */
#include "online/Playfab.h"

#include "data/Data.h"
#include "platform/OnlineSettings.h"

using vd::BackendService;
using Session = vd::BackendService::Session;

std::string Playfab::TitleId() { return vd::OnlineSettings::TitleId(); }

void Playfab::EnsureTitleId() {
    // A title id already set in the service wins; the setting only fills an empty one. That is why
    // the log-ins send BackendService::TitleId() and not TitleId().
    if (BackendService::TitleId().empty()) BackendService::SetTitleId(TitleId());
}

// Shared by both leaderboard calls, so their rows come back with the same profile fields.
nlohmann::json Playfab::ProfileConstraints() { return {{"ShowDisplayName", true}, {"ShowLocations", true}}; }

void Playfab::Login(Result result, Error error) {
    EnsureTitleId();
    BackendService::Call(
        "LoginWithCustomID",
        {{"TitleId", BackendService::TitleId()}, {"CustomId", Data::Get(keys::CustomId)}, {"CreateAccount", true}},
        Session::Account, std::move(result), std::move(error));
}

void Playfab::LoginWithFacebook(const std::string& tokenId, Result result, Error error) {
    EnsureTitleId();
    BackendService::Call("LoginWithFacebook",
                         {{"TitleId", BackendService::TitleId()}, {"AccessToken", tokenId}, {"CreateAccount", true}},
                         Session::Social, std::move(result), std::move(error));
}

void Playfab::UpdateDisplayName(const std::string& displayName, Result result, Error error) {
    BackendService::Call("UpdateUserTitleDisplayName", {{"DisplayName", displayName}}, Session::Account,
                         std::move(result), std::move(error));
}

void Playfab::UpdateScore(int score, const std::string& nameTable, Result result, Error error) {
    // The request takes a list, so the one statistic is wrapped in an array: a score of 12 for
    // table "T" is sent as {"Statistics": [{"StatisticName": "T", "Value": 12}]}.
    nlohmann::json stat = {{"StatisticName", nameTable}, {"Value", score}};
    BackendService::Call("UpdatePlayerStatistics", {{"Statistics", nlohmann::json::array({stat})}}, Session::Account,
                         std::move(result), std::move(error));
}

void Playfab::GetPlayerProfile(Result result, Error error) {
    // The body names no player, so the session decides whose profile is returned.
    BackendService::Call("GetPlayerProfile", nlohmann::json::object(), Session::Account, std::move(result),
                         std::move(error));
}

void Playfab::GetLeaderboard(const std::string& nameTable, int startPosition, Result result, Error error) {
    BackendService::Call("GetLeaderboard",
                         {{"StatisticName", nameTable},
                          {"StartPosition", startPosition},
                          {"MaxResultsCount", MaxResultsCount},
                          {"ProfileConstraints", ProfileConstraints()}},
                         Session::Account, std::move(result), std::move(error));
}

void Playfab::GetLeaderboardAroundPlayer(const std::string& nameTable, Result result, Error error) {
    // One row around the player is the player's own row, hence 1 and not the page size.
    BackendService::Call(
        "GetLeaderboardAroundPlayer",
        {{"StatisticName", nameTable}, {"MaxResultsCount", 1}, {"ProfileConstraints", ProfileConstraints()}},
        Session::Account, std::move(result), std::move(error));
}

void Playfab::GetUserData(const std::string& playFabId, Result result, Error error) {
    BackendService::Call("GetUserData", {{"PlayFabId", playFabId}}, Session::Social, std::move(result),
                         std::move(error));
}

void Playfab::UpdateUserData(const nlohmann::json& data, Result result, Error error) {
    BackendService::Call("UpdateUserData", {{"Data", data}}, Session::Social, std::move(result), std::move(error));
}
