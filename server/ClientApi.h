// The Client API calls the game makes, independent of HTTP: each call takes
// the JSON body, the session ticket from X-Authorization and the client's
// address, checks everything (title, ticket, rate limits, every field), then
// asks the store, and answers in the public shapes:
//   {"code":200,"status":"OK","data":{...}}  or the error shape of ApiError.
// Calls: LoginWithCustomID, LoginWithFacebook, UpdateUserTitleDisplayName,
// UpdatePlayerStatistics, GetPlayerStatistics, GetLeaderboard,
// GetLeaderboardAroundPlayer, GetPlayerProfile, GetUserData, UpdateUserData.
// Session tickets are 256 random bits, kept only as their SHA-256 in the store.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "server/BanList.h"
#include "server/InputRules.h"
#include "server/PlayerStore.h"
#include "server/RateLimiter.h"
#include "server/ServerConfig.h"
#include "server/SessionCache.h"
#include "server/SocialToken.h"

namespace vd::server {

class ClientApi {
public:
    using ClockMs = std::function<int64_t()>;

    struct Reply {
        int status = 200;
        nlohmann::json body;
        // A short hash of the account that made the call (for the request log), or empty.
        std::string accountHash;
        // For the operator's log only: why the store failed (the client sees a plain 500).
        std::string storageError;
    };

    // `clock` gives server time in Unix milliseconds (the system clock when empty).
    ClientApi(ServerConfig config, PlayerStore& store, std::unique_ptr<SocialTokenVerifier> verifier,
              ClockMs clock = {});

    Reply Handle(const std::string& call, const std::string& body, const std::string& ticket,
                 const std::string& address);

    // A call of a route outside /Client/ that acts for a logged-in player (the analytics
    // intake): the same checks (rate limits, body, session, ban) and answer shapes as the
    // Client calls; `call` gets the parsed body and the player, and throws ApiError to refuse.
    using SessionCall = std::function<nlohmann::json(const nlohmann::json& in, const AccountRef& me)>;
    Reply HandleSessionCall(const std::string& body, const std::string& ticket, const std::string& address,
                            const SessionCall& call);

    // A call outside /Client/ that needs no log-in (the simulated social network): the address's
    // rate limit, the body checks and the answer shapes of the Client calls.
    using OpenCall = std::function<nlohmann::json(const nlohmann::json& in)>;
    Reply HandleOpenCall(const std::string& body, const std::string& address, const OpenCall& call);

    const ServerConfig& Config() const { return config_; }
    // The operator's ban: every later call of the account, log-ins too, is refused AccountBanned.
    void SetBanned(const AccountRef& account, bool banned);
    bool IsBanned(const AccountRef& account);
    int64_t Now() const { return clock_(); }

private:
    using Json = nlohmann::json;
    Reply Run(const std::string& call, const std::string& body, const std::string& ticket,
              const std::string& address, const SessionCall* sessionCall, const OpenCall* openCall = nullptr);
    // The ticket's account, checked (session, ban, the account's rate limit); names it in `reply`.
    AccountRef SessionAccount(const std::string& ticket, int64_t now, Reply& reply);
    Json LoginWith(const std::string& kind, const std::string& keyHash, bool create);
    Json LoginWithCustomID(const Json& in);
    Json LoginWithFacebook(const Json& in);
    Json UpdateUserTitleDisplayName(const Json& in, const AccountRef& me);
    Json UpdatePlayerStatistics(const Json& in, const AccountRef& me);
    Json GetPlayerStatistics(const Json& in, const AccountRef& me);
    Json GetLeaderboard(const Json& in);
    Json GetLeaderboardAroundPlayer(const Json& in, const AccountRef& me);
    Json GetPlayerProfile(const Json& in, const AccountRef& me);
    Json GetUserData(const Json& in, const AccountRef& me);
    Json UpdateUserData(const Json& in, const AccountRef& me);
    Json Rows(const std::vector<LeaderboardRow>& rows) const;
    // A board with a reset schedule says when its current version ends.
    void AddNextReset(Json& board, const StatisticRule& rule, bool current) const;
    const StatisticRule& KnownStatistic(const std::string& name) const;
    // Refuses a post to a country board other than the one of the player's display name.
    void CheckOwnCountry(const std::string& country, const AccountRef& me);
    void CheckTitle(const Json& in) const;
    void CheckNotBanned(const AccountRef& account, int64_t nowMs);

    ServerConfig config_;
    PlayerStore& store_;
    std::unique_ptr<SocialTokenVerifier> verifier_;
    ClockMs clock_;
    InputRules rules_;
    RateLimiter limiter_;
    SessionCache sessions_;
    BanList bans_;
};

// The player's entity id (16 upper-case hex digits), stable for the account.
std::string EntityId(const std::string& playFabId);

// The 12-hex-digit account hash written in request logs instead of the identifier.
std::string AccountLogHash(const std::string& playFabId);

}  // namespace vd::server
