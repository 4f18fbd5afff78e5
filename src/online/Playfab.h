// The game's back-end operations: each builds one request from game values and
// hands the caller's result and error actions to the back-end service, which
// runs one of them when the answer arrives (on the main thread). Playfab keeps
// no log-in state; the identity lives in the player data (CustomId, PlayerId)
// and the session tickets in the back-end service. An absent action means the
// caller does not hear of that outcome.
//
// The statistics and leaderboard calls use the game account's session (the
// custom-id log-in); the user-data calls of the backup use the social session
// of the social log-in, so a backup never moves later statistics to another
// account.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/BackendService.h"

class Playfab {
public:
    using Result = vd::BackendService::Result;
    using Error = vd::BackendService::Error;

    // Rows asked for per leaderboard page, and the rank cap of the leaderboards.
    static constexpr int MaxResultsCount = 100;
    // The game's title on the back-end (the "title_id" online setting).
    static std::string TitleId();

    // Log-in by keys::CustomId, creating the account on the first log-in. The result carries PlayFabId.
    static void Login(Result result, Error error);
    // Log-in with a social access token (the backup flow). Its errors go to `error` when one is given.
    static void LoginWithFacebook(const std::string& tokenId, Result result, Error error = {});
    // Sets the account's display name to `displayName` unchanged ("name|CC").
    static void UpdateDisplayName(const std::string& displayName, Result result, Error error);
    // Sets the statistic `nameTable` of the logged-in player to `score`.
    static void UpdateScore(int score, const std::string& nameTable, Result result, Error error);
    // The logged-in player's profile (PlayerProfile with PlayerId and DisplayName).
    static void GetPlayerProfile(Result result, Error error);
    // One page of MaxResultsCount rows of `nameTable` from the 0-based `startPosition`.
    static void GetLeaderboard(const std::string& nameTable, int startPosition, Result result, Error error);
    // The logged-in player's own row of `nameTable` (an empty list when the player has no value).
    static void GetLeaderboardAroundPlayer(const std::string& nameTable, Result result, Error error);
    // Every user-data record of `playFabId`, through the social session.
    static void GetUserData(const std::string& playFabId, Result result, Error error);
    // Writes user-data records (key to text), through the social session.
    static void UpdateUserData(const nlohmann::json& data, Result result, Error error);

private:
    static void EnsureTitleId();
    static nlohmann::json ProfileConstraints();
};
